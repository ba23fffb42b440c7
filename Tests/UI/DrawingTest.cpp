// What the canvas puts on screen: fade groups, rounded corners, drawing order and hidden elements.
#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"
#include "Tests/UI/UIProbe.h"
#include "Tests/UI/UITestKit.h"

using namespace qe;
using uitest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kBlue{0, 0, 255};

// 320 x 180 pixels: one pixel is six canvas units.
struct DrawingTest : ::testing::Test {
    qe::GameDriver game{320, 180};
    uitest::UIScene ui{game};
    SceneObject* canvas = ui.Canvas();

    UIImage* Fill(const std::string& name, SceneObject* parent, Rect units, Color c) {
        auto* img = ui.At(name, parent, units)->AddComponent<UIImage>();
        img->color = c;
        return img;
    }
    // Pixel (x, y) with rows counted from the top.
    Rgba At(const Image& frame, int x, int y) { return uitest::PixelAt(frame, x, y); }
};

}  // namespace

TEST_F(DrawingTest, NestedGroupAlphasMultiply) {
    SceneObject* outer = ui.At("outer", canvas, {0, 0, 1920, 1080});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = ui.At("inner", outer, {0, 0, 1920, 1080});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    UIImage* img = Fill("red", inner, {0, 0, 960, 1080}, Color{1, 0, 0, 1});
    Fill("blue", outer, {960, 0, 960, 1080}, Color{0, 0, 1, 0.5f});  // colour alpha times one group

    Image frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 80, 90), uitest::Blend(uitest::kSky, kRed, 0.25f)));
    EXPECT_TRUE(uitest::Near(At(frame, 240, 90), uitest::Blend(uitest::kSky, kBlue, 0.25f)));

    innerGroup->ignoreParentGroups = true;
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 80, 90), uitest::Blend(uitest::kSky, kRed, 0.5f)));

    // A disabled group counts for nothing; a group at zero hides the branch and its captions.
    innerGroup->SetEnabled(false);
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 80, 90), uitest::Blend(uitest::kSky, kRed, 0.5f)));
    outer->GetComponent<CanvasGroup>()->alpha = 0;
    img->gameObject->AddComponent<Text>()->text = "faded";
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 80, 90), uitest::kSky));
    std::vector<std::string> texts;
    game.ui.VisibleTexts(texts);
    EXPECT_TRUE(texts.empty());
}

TEST_F(DrawingTest, RoundedCornersAreSoftAndEdgesAreStraight) {
    // 120 x 80 pixels at (100, 50) from the top-left, corners of 10 pixels.
    UIImage* img = Fill("panel", canvas, {600, 300, 720, 480}, Color{1, 0, 0, 1});
    img->cornerRadius = 60;
    Image frame = game.backend.Capture();
    const int left = 100, top = 180 - 50 - 80, right = 219, bottom = top + 79;
    for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
        EXPECT_TRUE(uitest::Near(At(frame, x, y), uitest::kSky)) << "corner " << x << "," << y;
    for (auto [x, y] : {std::pair{160, top}, {160, bottom}, {left, 90}, {right, 90}, {160, 90}})
        EXPECT_TRUE(uitest::Near(At(frame, x, y), kRed)) << "edge " << x << "," << y;
    for (auto [x, y] : {std::pair{160, top - 1}, {160, bottom + 1}, {left - 1, 90}, {right + 1, 90}})
        EXPECT_TRUE(uitest::Near(At(frame, x, y), uitest::kSky)) << "outside " << x << "," << y;
    // Along the top-left arc some pixels are part red: the edge is anti-aliased.
    int blended = 0;
    for (int y = top; y < top + 10; ++y)
        for (int x = left; x < left + 10; ++x) {
            Rgba p = At(frame, x, y);
            blended += !uitest::Near(p, uitest::kSky, 8) && !uitest::Near(p, kRed, 8);
        }
    EXPECT_GE(blended, 6);

    // An outline grows the shape by its width (two pixels here) in its own colour.
    auto* outline = img->gameObject->AddComponent<Outline>();
    outline->effectColor = Color{0, 0, 1, 1};
    outline->effectDistance = {12, -12};
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 160, top - 1), kBlue));
    EXPECT_TRUE(uitest::Near(At(frame, 160, top + 1), kRed));
    outline->SetEnabled(false);
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 160, top - 1), uitest::kSky));
}

TEST_F(DrawingTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    SceneObject* front = ui.Canvas("front", 3);
    Fill("on front canvas", front, {0, 0, 960, 1080}, Color{0, 0, 1, 1});
    Fill("first", canvas, {0, 0, 1920, 1080}, Color{0, 1, 0, 1});
    UIImage* second = Fill("second", canvas, {0, 0, 1920, 1080}, Color{1, 0, 0, 1});
    Image frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 80, 90), kBlue));
    EXPECT_TRUE(uitest::Near(At(frame, 240, 90), kRed));

    // Hidden in any of these ways, the element is not drawn.
    second->SetEnabled(false);
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 240, 90), Rgba{0, 255, 0}));
    front->GetComponent<Canvas>()->SetEnabled(false);
    canvas->SetActive(false);
    frame = game.backend.Capture();
    EXPECT_TRUE(uitest::Near(At(frame, 80, 90), uitest::kSky));
    EXPECT_TRUE(uitest::Near(At(frame, 240, 90), uitest::kSky));
}
