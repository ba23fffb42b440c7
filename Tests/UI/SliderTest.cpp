// Slider values from code and from dragging: when onValueChanged fires, rounding, limits, and the
// fill and handle that show the value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Engine/UI/Slider.h"
#include "Tests/UI/UITestKit.h"

using namespace qe;

namespace {

struct SliderTest : ::testing::Test {
    qe::GameDriver game{1920, 1080};
    uitest::UIScene ui{game};
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;

    // A track from x 100 to 1100 at y 500..540, with a fill and a 40-unit handle in a slide area
    // that spans the same width.
    void SetUp() override {
        SceneObject* canvas = ui.Canvas();
        SceneObject* track = ui.At("slider", canvas, {100, 500, 1000, 40});
        track->AddComponent<UIImage>();
        slider = track->AddComponent<Slider>();
        fill = ui.scene().CreateObject("fill", track)->AddComponent<RectTransform>();
        fill->Stretch();
        SceneObject* area = ui.scene().CreateObject("area", track);
        area->AddComponent<RectTransform>()->Stretch();
        SceneObject* knob = ui.scene().CreateObject("handle", area);
        handle = knob->AddComponent<RectTransform>();
        handle->anchorMin = {0, 0};
        handle->anchorMax = {0, 1};
        handle->sizeDelta = {40, 0};
        knob->AddComponent<UIImage>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
};

}  // namespace

TEST_F(SliderTest, ValueChangedFiresOnRealChangesOnly) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    heard.clear();
    struct Case {
        float set;
        float value;
        bool fires;
    } cases[] = {
        {7, 7, true},    {7, 7, false},      // the same value again: silent
        {2.4f, 2, true}, {2.45f, 2, false},  // rounds to the value it already has
        {2.6f, 3, true}, {25, 10, true},     // rounds, then clamps to the maximum
        {11, 10, false}, {-3, 0, true},     {std::numeric_limits<float>::quiet_NaN(), 0, false},
    };
    for (const Case& c : cases) {
        const size_t before = heard.size();
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.value) << "set " << c.set;
        ASSERT_EQ(heard.size(), before + (c.fires ? 1 : 0)) << "set " << c.set;
        if (c.fires) {
            EXPECT_EQ(heard.back(), c.value);
        }
    }
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(heard.size(), 5u);

    // Fractions are kept without whole numbers; narrowing the range pulls the value in, audibly.
    slider->SetWholeNumbers(false);
    slider->SetValue(4.25f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.25f);
    heard.clear();
    slider->SetRange(5, 8);
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(heard, std::vector<float>{5});
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
    slider->SetRange(0, 10);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
    const Rect h = handle->ScreenRect();
    EXPECT_NEAR(h.Center().x, 100 + 250, 0.01f);
    EXPECT_NEAR(fill->ScreenRect().xMax(), 350, 0.01f);
}

TEST_F(SliderTest, DraggingSetsTheValue) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(2);  // handle centre at x 300
    heard.clear();

    // A press on the track away from the handle jumps there.
    game.PressScreen({840, 520});
    game.RunFrames(1);
    EXPECT_EQ(slider->Value(), 7);  // 7.4 rounds to 7
    game.MoveScreen({1500, 520});   // past the end: held at the maximum
    game.RunFrames(1);
    EXPECT_EQ(slider->Value(), 10);
    game.MoveScreen({1600, 300});
    game.RunFrames(1);
    game.ReleaseScreen({1600, 300});
    game.RunFrames(1);
    EXPECT_EQ(heard, (std::vector<float>{7, 10}));

    // A press on the handle off its centre keeps the grip: no jump, then follows the motion.
    game.PressScreen({1085, 520});  // handle 1080..1120, centre 1100
    game.RunFrames(1);
    EXPECT_EQ(slider->Value(), 10);
    game.MoveScreen({785, 530});  // 300 units left: 3 steps
    game.RunFrames(1);
    EXPECT_EQ(slider->Value(), 7);
    game.ReleaseScreen({785, 530});
    game.RunFrames(1);

    // Not interactable: dragging changes nothing.
    slider->interactable = false;
    game.PressScreen({200, 520});
    game.RunFrames(1);
    game.ReleaseScreen({200, 520});
    game.RunFrames(1);
    EXPECT_EQ(slider->Value(), 7);
}
