/*
 * Checks how queued pointer and key events become the per-frame state that game code polls. Events
 * wait in the queue until BeginFrame takes them in, so each test queues first, then begins a frame
 * and reads. A release that follows a press in the same batch is held back for the next frame;
 * otherwise a quick tap could be missed.
 */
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
    // Nothing new was queued: this frame takes up the release left over from the first one, and
    // with it the position 12, 22.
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
    // The back key is read as Escape and is down for a single frame, with no release event to end
    // it.
    in.Queue({InputEvent::Type::BackKey});
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_FLOAT_EQ(in.mousePosition().y, 6);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
}

TEST(InputTest, APressKeepsItsOwnPointWhenMovesFollowInTheSameFrame) {
    Input in;
    in.Queue({InputEvent::Type::PointerMove, 700, 300});  // hovering before the press
    // The press point is taken from this event, neither from the hover before it nor from the
    // moves after it, so a drag can be measured from where it began.
    in.Queue({InputEvent::Type::PointerDown, 800, 360});
    in.Queue({InputEvent::Type::PointerMove, 790, 366});
    in.Queue({InputEvent::Type::PointerMove, 778, 372});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(in.pressPosition().x, 800);
    EXPECT_FLOAT_EQ(in.pressPosition().y, 360);
    EXPECT_FLOAT_EQ(in.mousePosition().x, 778);  // the pointer itself is where the moves took it
    EXPECT_FLOAT_EQ(in.mousePosition().y, 372);
    // Moves while held, a release and a new press: each press brings its own point.
    in.Queue({InputEvent::Type::PointerMove, 600, 400});
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.pressPosition().x, 800);
    in.Queue({InputEvent::Type::PointerUp, 600, 400});
    in.Queue({InputEvent::Type::PointerDown, 100, 50});
    // The release and the new press again need a frame each: this one reports the release, the
    // next one the press at 100, 50.
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(in.pressPosition().x, 100);
    EXPECT_FLOAT_EQ(in.pressPosition().y, 50);
}
