#include <gtest/gtest.h>

#include "Engine/Input/Input.h"

using namespace qe;

TEST(InputTest, PressAndReleaseInOneFrameAreSplitOverTwoFrames) {
    Input in;
    in.Queue({InputEvent::Type::PointerDown, 10, 20});
    in.Queue({InputEvent::Type::PointerUp, 12, 22});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_FLOAT_EQ(in.mousePosition().x, 12);
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(InputTest, HeldAcrossFramesAndBackKeyForOneFrame) {
    Input in;
    in.Queue({InputEvent::Type::PointerDown, 0, 0});
    in.BeginFrame();
    in.Queue({InputEvent::Type::PointerMove, 5, 6});
    in.Queue({InputEvent::Type::BackKey});
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_FLOAT_EQ(in.mousePosition().y, 6);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
}
