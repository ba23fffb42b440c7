// The horizontal layout group: padding, spacing, alignment, child sizing and fitting its own width.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Tests/UI/UITestKit.h"

using namespace qe;

namespace {

// The tests set properties on one layout group, run a layout pass by hand with UpdateLayout, and
// compare the screen rectangles it leaves with sums worked out from the row. A fresh canvas, row
// and three children are built for each test, so settings never carry over between tests. At 1920
// x 1080 the canvas scale is 1, so units and pixels agree, and y grows upwards.
struct LayoutTest : ::testing::Test {
    qe::GameDriver game{1920, 1080};
    uitest::UIScene ui{game};
    SceneObject* canvas = ui.Canvas();
    SceneObject* row = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    std::vector<RectTransform*> children;

    // A row 600 x 100 with its bottom-left corner at (100, 200), holding children 50, 80 and 120 wide.
    void SetUp() override {
        row = ui.At("row", canvas, {100, 200, 600, 100});
        layout = row->AddComponent<HorizontalLayoutGroup>();
        for (float w : {50.0f, 80.0f, 120.0f})
            children.push_back(ui.At("child", row, {0, 0, w, 40})->GetComponent<RectTransform>());
    }
    // Reads the rectangles as they stand and runs no layout itself, so UpdateLayout has to come
    // first.
    std::vector<float> Lefts() {
        std::vector<float> out;
        for (auto* c : children)
            out.push_back(c->ScreenRect().x);
        return out;
    }
};

}  // namespace

TEST_F(LayoutTest, PaddingSpacingAndAlignmentPlaceTheRow) {
    struct Case {
        const char* name;
        // The order is left, right, top, bottom. Packed left starts at 100 + 10 = 110, and the
        // next child at 110 + 50 + 5 = 165. Packed right ends at 700 - 20 = 680, so the child 120
        // wide starts at 560. Packed centre has 270 of content in an inner width of 520, so it
        // starts at 100 + 40 + 125 = 265.
        RectOffset padding;
        float spacing;
        TextAnchor alignment;
        bool expand;
        std::vector<float> lefts;
        float bottom0;
    } cases[] = {
        {"packed left", {10, 0, 0, 0}, 5, TextAnchor::UpperLeft, false, {110, 165, 250}, 260},
        {"packed right", {0, 20, 0, 0}, 0, TextAnchor::LowerRight, false, {430, 480, 560}, 200},
        {"packed centre", {40, 40, 10, 10}, 10, TextAnchor::MiddleCenter, false, {265, 325, 415}, 230},
        // The 330 spare units are shared: each child is centred in a slot 110 wider than itself.
        {"expanded", {0, 0, 0, 0}, 10, TextAnchor::MiddleCenter, true, {155, 325, 525}, 230},
    };
    for (const Case& c : cases) {
        layout->padding = c.padding;
        layout->spacing = c.spacing;
        layout->childAlignment = c.alignment;
        layout->childForceExpandWidth = c.expand;
        game.ui.UpdateLayout();
        const std::vector<float> got = Lefts();
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.lefts[i], 0.01f) << c.name << " child " << i;
        EXPECT_NEAR(children[0]->ScreenRect().y, c.bottom0, 0.01f) << c.name;
        EXPECT_NEAR(children[2]->ScreenRect().width, 120, 0.01f) << c.name;
    }
}

TEST_F(LayoutTest, ControlledChildrenFillTheInnerHeightAndShareTheWidth) {
    layout->padding = {10, 10, 5, 15};
    layout->spacing = 20;
    // childForceExpandWidth keeps its default, and the expected sharing depends on that being
    // true. The spare width is 600 - 20 padding - 40 spacing - 250 of children = 290.
    layout->childControlWidth = layout->childControlHeight = true;
    game.ui.UpdateLayout();
    // Preferred widths are their current widths (no captions); the 290 spare units go a third each.
    const float widths[] = {50 + 290 / 3.0f, 80 + 290 / 3.0f, 120 + 290 / 3.0f};
    float x = 110;
    for (int i = 0; i < 3; ++i) {
        const Rect r = children[static_cast<size_t>(i)]->ScreenRect();
        EXPECT_NEAR(r.x, x, 0.01f);
        EXPECT_NEAR(r.width, widths[i], 0.01f);
        EXPECT_NEAR(r.y, 215, 0.01f);
        EXPECT_NEAR(r.height, 80, 0.01f);
        x += widths[i] + 20;
    }
    // An inactive child takes no room.
    children[1]->gameObject->SetActive(false);
    layout->childControlWidth = layout->childForceExpandWidth = false;
    game.ui.UpdateLayout();
    // One gap of 20, not two: the hidden child drops its spacing as well as its width. The first
    // child's width is read back because the earlier pass had changed it.
    EXPECT_NEAR(children[2]->ScreenRect().x, 110 + children[0]->ScreenRect().width + 20, 0.01f);
}

TEST_F(LayoutTest, FitsItsWidthToContentAndPadding) {
    // A button sized by its caption: the padding set per entry changes its width, centred in place.
    for (auto* c : children)
        c->gameObject->SetActive(false);
    auto* rt = row->GetComponent<RectTransform>();
    rt->Pin({0.5f, 0.5f}, {0, 0}, {10, 100});
    layout->fitWidthToContent = true;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = false;
    auto* caption = ui.At("caption", row, {0, 0, 10, 10})->AddComponent<Text>();
    caption->text = "Play Now";
    if (!game.ui.Resources().Fonts().Available()) GTEST_SKIP() << "no fonts on this machine";

    // Measured at scale 1, which is this screen's canvas scale, so it compares directly with the
    // rectangles below.
    const float textWidth = caption->PreferredSize(game.ui.Resources(), 1).x;
    ASSERT_GT(textWidth, 50);
    for (int pad : {0, 30, 80}) {
        layout->padding.left = layout->padding.right = pad;
        game.ui.UpdateLayout();
        const Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.width, textWidth + 2 * pad, 0.01f) << pad;
        // The row is anchored at the middle of the screen, so growing from 10 units must spread
        // equally to both sides of 1920 / 2.
        EXPECT_NEAR(r.Center().x, 960, 0.01f) << pad;
        EXPECT_NEAR(caption->gameObject->GetComponent<RectTransform>()->ScreenRect().x, r.x + pad, 0.01f)
            << pad;
    }
}
