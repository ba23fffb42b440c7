// Canvas scaling and the rectangle maths: anchors, pivots, stretching, element scale, and placing an
// element at a screen point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Tests/UI/UITestKit.h"

using namespace qe;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    constexpr float kTol = 0.02f;
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.width, want.width, kTol) << what;
    EXPECT_NEAR(got.height, want.height, kTol) << what;
}

}  // namespace

TEST(CanvasScaleTest, BlendsWidthAndHeightRatiosGeometrically) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {
        {1920, 1080, 1.0f},
        {960, 540, 0.5f},
        {2400, 1080, std::sqrt(2400.0f / 1920.0f)},  // 20:9: wider, same height
        {1440, 1080, std::sqrt(1440.0f / 1920.0f)},  // 4:3
        {1080, 1920, std::sqrt(1080.0f / 1920.0f * 1920.0f / 1080.0f)},
    };
    // Needs no scene, since ScaleFor works from the settings and the size it is given. The default
    // match weighs both ratios equally: 2400 x 1080 gives sqrt(1.25 x 1), about 1.118, and
    // portrait 1080 x 1920 gives sqrt(0.5625 x 1.778) = 1.
    Canvas c;
    for (const Case& k : cases)
        EXPECT_NEAR(c.ScaleFor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h;
    c.matchWidthOrHeight = 1;  // height only
    EXPECT_NEAR(c.ScaleFor(2400, 1080), 1.0f, 1e-5f);
    c.matchWidthOrHeight = 0;  // width only
    // 2400 / 1920 = 1.25, with the height ignored.
    EXPECT_NEAR(c.ScaleFor(2400, 1080), 1.25f, 1e-5f);
    // Nonsense settings or an empty screen still give a usable scale.
    c.referenceWidth = 0;
    EXPECT_EQ(c.ScaleFor(2400, 1080), 1.0f);
    c.referenceWidth = 1920;
    EXPECT_EQ(c.ScaleFor(0, 0), 1.0f);
    // In this mode the screen size plays no part and scaleFactor is returned as it is.
    c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    c.scaleFactor = 2;
    EXPECT_EQ(c.ScaleFor(640, 480), 2.0f);
}

// Each placement's expected pixel rectangle, written from the screen's size W x H and the scale s.
struct Placement {
    const char* name;
    // Anchors are fractions of the parent, while position and size are canvas units. The size is
    // added to the span between the anchors, so -40 on a full-width stretch leaves W - 40k, with
    // 20k free on each side.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    std::function<Rect(float W, float H, float s)> expected;
};

class AnchorsTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AnchorsTest, CornersEdgesCentreAndStretchLandWhereTheyShould) {
    const auto [width, height] = GetParam();
    qe::GameDriver game(width, height);
    uitest::UIScene ui(game);
    SceneObject* canvas = ui.Canvas();
    // Taken from the canvas, not recomputed, so a wrong scale shows up in CanvasScaleTest and not
    // here.
    const float s = canvas->GetComponent<Canvas>()->Scale();

    const Placement placements[] = {
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {100, 60},
         [](float W, float H, float k) {
             return Rect{W - 120 * k, H - 80 * k, 100 * k, 60 * k};
         }},
        {"bottom edge, stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 50},
         [](float W, float, float k) {
             return Rect{20 * k, 10 * k, W - 40 * k, 50 * k};
         }},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -10},
         {200, 100},
         [](float W, float H, float k) {
             return Rect{W / 2 - 70 * k, H / 2 - 60 * k, 200 * k, 100 * k};
         }},
        {"left edge, stretched down",
         {0, 0},
         {0, 1},
         {0, 0.5f},
         {15, 0},
         {80, -100},
         [](float, float H, float k) {
             return Rect{15 * k, 50 * k, 80 * k, H - 100 * k};
         }},
        {"bottom-left corner, pivot at top-right",
         {0, 0},
         {0, 0},
         {1, 1},
         {300, 200},
         {100, 50},
         [](float, float, float k) {
             return Rect{200 * k, 150 * k, 100 * k, 50 * k};
         }},
    };
    for (const Placement& p : placements) {
        // Each element hangs directly under the canvas, so its parent rectangle is the whole
        // screen.
        SceneObject* o = ui.scene().CreateObject(p.name, canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->pivot = p.pivot;
        rt->anchoredPosition = p.position;
        rt->sizeDelta = p.size;
        ExpectRect(rt->ScreenRect(), p.expected(static_cast<float>(width), static_cast<float>(height), s),
                   p.name);
    }

    // Stretch() insets from each edge.
    auto* full = ui.scene().CreateObject("stretch", canvas)->AddComponent<RectTransform>();
    // The arguments are left, bottom, right, top: the width loses 10 + 30 and the height 20 + 40.
    full->Stretch(10, 20, 30, 40);
    ExpectRect(full->ScreenRect(),
               {10 * s, 20 * s, static_cast<float>(width) - 40 * s, static_cast<float>(height) - 60 * s},
               "stretch");
}

// At 1920 x 1080 the scale is 1 and would hide a forgotten multiplication; at 2400 x 1080 it is
// about 1.118.
INSTANTIATE_TEST_SUITE_P(TwoScreens, AnchorsTest,
                         ::testing::Values(std::make_pair(1920, 1080), std::make_pair(2400, 1080)));

TEST(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    qe::GameDriver game(1920, 1080);
    uitest::UIScene ui(game);
    SceneObject* canvas = ui.Canvas();
    SceneObject* panel = ui.Element("panel", canvas, {100, 0}, {400, 300});  // x 860..1260, y 390..690
    SceneObject* corner = ui.scene().CreateObject("corner", panel);
    auto* rt = corner->AddComponent<RectTransform>();
    // Pin puts the pivot at the anchor too, so the child hangs from its top-left corner: x = 860 +
    // 10 and y = 690 - 10 - 40 = 640.
    rt->Pin({0, 1}, {10, -10}, {50, 40});  // inside the panel's top-left corner
    ExpectRect(rt->ScreenRect(), {870, 640, 50, 40}, "unscaled");

    // Scaling the panel by 2 about its centre (1060, 540) doubles the child and its distance from there.
    panel->transform().localScale = {2, 2, 1};
    // This gives x = 680 and y = 740: the child's own size doubles along with its offset from the
    // panel's centre.
    ExpectRect(rt->ScreenRect(), {1060 + (870 - 1060) * 2.0f, 540 + (640 - 540) * 2.0f, 100, 80}, "scaled");
    EXPECT_FLOAT_EQ(rt->Space().ElementScaleX(), 2);

    // An object without a rectangle passes its parent's space through.
    SceneObject* plain = ui.scene().CreateObject("plain", panel);
    // Its parent has no RectTransform, so stretching has to fill the panel, which at scale 2 spans
    // x 660 to 1460 and y 240 to 840.
    auto* inner = ui.scene().CreateObject("inner", plain)->AddComponent<RectTransform>();
    inner->Stretch();
    ExpectRect(inner->ScreenRect(), panel->GetComponent<RectTransform>()->ScreenRect(), "pass-through");

    // Not under a canvas: no rectangle at all.
    auto* orphan = ui.scene().CreateObject("orphan")->AddComponent<RectTransform>();
    EXPECT_FALSE(orphan->Space().Valid());
    // Asking for the rectangle is still allowed and gives zero width.
    EXPECT_EQ(orphan->ScreenRect().width, 0);
}

TEST(RectTransformTest, SetScreenPositionPutsThePivotOnThePixel) {
    // Off the reference size and under a moved, scaled parent, so every term of the inverse counts.
    qe::GameDriver game(2400, 1080);
    uitest::UIScene ui(game);
    SceneObject* canvas = ui.Canvas();
    SceneObject* holder = ui.Element("holder", canvas, {-300, 120}, {500, 400});
    holder->transform().localScale = {1.5f, 0.5f, 1};
    auto* label = ui.scene().CreateObject("label", holder)->AddComponent<RectTransform>();
    label->Pin({1, 0}, {0, 0}, {120, 60});
    // Set after Pin, which would otherwise overwrite it with the anchor corner. The uneven values
    // make a swapped axis or an assumed centre pivot fail.
    label->pivot = {0.25f, 0.75f};
    // The last point puts part of the label off the screen, so a position clamped to the screen
    // would fail.
    for (Vector2 p : {Vector2{10, 20}, Vector2{1234.5f, 987.25f}, Vector2{2399, 0}}) {
        label->SetScreenPosition(Vector3{p.x, p.y, 7});
        const Rect r = label->ScreenRect();
        // The label is 120 x 1.5 x 1.118, about 201 pixels wide, so its pivot lies about 50 pixels
        // in from the left edge.
        EXPECT_NEAR(r.x + 0.25f * r.width, p.x, 0.01f);
        EXPECT_NEAR(r.y + 0.75f * r.height, p.y, 0.01f);
    }
}
