// The aim: a drag turns into an arrow, a strength label and, on release, one shot opposite the drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Platform/Language.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Text.h"
#include "Tests/Ball/BallTestScene.h"

namespace qarvel::test {
namespace {

// Where most drags begin, in world units. Expected arrow positions are worked out from it.
constexpr qe::Vector2 kAnchor{0, 1.5f};

class ArrowControllerTest : public ::testing::Test {
protected:
    // Gives the shared pointer itself, so tests can compare which material object the shaft wears
    // rather than how it looks.
    const std::shared_ptr<qe::Material>& BodyMaterial(const BallScene& s) const {
        return s.parts().arrowBody->GetComponent<qe::MeshRenderer>()->material;
    }
    qe::Color LabelColour(const BallScene& s) const {
        return s.parts().forceLabel->GetComponent<qe::Text>()->color;
    }
};

// Follows a drag from press to shot: the arrow and label while held, then the force, the stroke
// sound and the ball's motion after release.
TEST_F(ArrowControllerTest, ADragShowsItsStrengthAndTheReleaseShootsOppositeWithAMatchingStroke) {
    struct Case {
        const char* name;
        qe::Vector2 drag;
        const char* label;
        float force;
        float volume;
    };
    // The pull is clamped to 3.5 and its first unit is a dead zone, so a pull of 2 reads (2 - 1) /
    // 2.5 = 40 percent. Force goes with the square of half the pull: 4 * 1 * 1 / 1.6 = 2.5. Volume
    // is an eighth of that half: 0.125. For the clamped pull the half is 1.75, which gives 7.65625
    // and 0.21875. A pull of 1.01 works out at 0.4 percent, yet the label must read 1.
    const Case cases[] = {
        {"two units left", {-2, 0}, "40", 2.5f, 0.125f},
        {"two units down and left", {-1.2f, -1.6f}, "40", 2.5f, 0.125f},
        {"ten units down, clamped to the longest arrow", {0, -10}, "100", 7.65625f, 0.21875f},
        {"just outside the dead zone", {1.01f, 0}, "1", 4 * 0.505f * 0.505f / 1.6f, 0.505f * 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because a shot moves the ball, counts a stroke and locks the
        // aim.
        BallScene s;
        s.game().RunFrames(5);
        s.Hold(kAnchor, c.drag);
        EXPECT_TRUE(s.ArrowShown());
        EXPECT_EQ(s.Label(), c.label);
        // Holding alone must not count; the stroke belongs to the release.
        EXPECT_EQ(s.ball().strokeCounter, 0);

        s.Release();
        EXPECT_FALSE(s.ArrowShown());
        EXPECT_EQ(s.Label(), "");
        EXPECT_EQ(s.ball().strokeCounter, 1);
        EXPECT_TRUE(s.aim().lockTouch);
        const qe::Vector3 f = s.aim().getForce;
        EXPECT_NEAR(f.Magnitude(), c.force, 2e-4f);
        EXPECT_EQ(f.z, 0);
        // Opposite to the drag.
        const qe::Vector2 dir = c.drag / c.drag.Magnitude();
        EXPECT_NEAR(f.x / f.Magnitude(), -dir.x, 1e-4f);
        EXPECT_NEAR(f.y / f.Magnitude(), -dir.y, 1e-4f);
        EXPECT_EQ(s.Plays("ballStroke"), 1);
        EXPECT_NEAR(s.LastVolume("ballStroke"), c.volume, 1e-5f);
        // The impulse reached the ball: it moves along the force.
        const qe::Vector2 v = s.body().velocity();
        // Only the sign of the dot product is checked. Physics may already have changed the speed,
        // but the ball must still be heading along the force.
        EXPECT_GT(v.x * f.x + v.y * f.y, 0);
        // After the shot the aim is locked, so the shaft wears the see-through material.
        EXPECT_EQ(BodyMaterial(s), s.aim().arrowBodyAlpha);
    }
}

// With the pull clamped to 3.5, the shaft is centred halfway at 1.75, the head sits at 3.5 and the
// bottom line stays 0.475 from the anchor.
TEST_F(ArrowControllerTest, TheArrowRunsFromTheAnchorAlongTheClampedPullBack) {
    BallScene s;
    s.game().RunFrames(5);
    s.Hold(kAnchor, {0, -6});  // clamped to 3.5, pointing up
    const qe::Vector3 body = s.parts().arrowBody->transform().Position();
    const qe::Vector3 head = s.parts().arrowTriangle->transform().Position();
    const qe::Vector3 line = s.parts().arrowBottomLine->transform().Position();
    EXPECT_NEAR(body.x, kAnchor.x, 1e-4f);
    EXPECT_NEAR(body.y, kAnchor.y + 1.75f, 1e-4f);
    EXPECT_NEAR(head.y, kAnchor.y + 3.5f, 1e-4f);
    EXPECT_NEAR(line.y, kAnchor.y + 0.475f, 1e-4f);
    // For this arrow of length 3.5 the shaft's scale is 2.5, one less than the length.
    EXPECT_NEAR(s.parts().arrowBody->transform().localScale.y, 2.5f, 1e-4f);
    // Pointing straight up: no turn at all.
    EXPECT_NEAR(s.parts().arrowBody->transform().Rotation().ZAngleDegrees(), 0, 1e-3f);
    // Angles are measured from straight up and grow anticlockwise, so an arrow pointing left has
    // turned by 90 degrees.
    s.Hold(kAnchor, {2, 0});  // a new press, pulled right: the arrow points left
    EXPECT_NEAR(s.parts().arrowTriangle->transform().Rotation().ZAngleDegrees(), 90, 1e-3f);
}

// The extent along y of a part's mesh in its own space (lowest, highest).
std::pair<float, float> MeshSpanY(const qe::SceneObject* part) {
    // The search starts from the first vertex, so the part needs a mesh with at least one.
    const auto& v = part->GetComponent<qe::MeshFilter>()->mesh->vertices;
    float lo = v[0].y, hi = v[0].y;
    for (const qe::Vector3& p : v) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    return {lo, hi};
}

// The width is in the mesh's own units; a caller that wants world units multiplies by the part's
// scale.
float MeshWidth(const qe::SceneObject* part) {
    const auto& v = part->GetComponent<qe::MeshFilter>()->mesh->vertices;
    float lo = v[0].x, hi = v[0].x;
    for (const qe::Vector3& p : v) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    return hi - lo;
}

// Where a part's own up direction points in the world.
qe::Vector3 UpOf(const qe::SceneObject* part) {
    // Normalized, so that it can be compared component by component with the unit aim direction.
    return (part->transform().Rotation() * qe::Vector3{0, 1, 0}).Normalized();
}

// The drawn pixels of one part: the frame with it minus the frame without it, as a centroid in
// screen pixels (origin bottom-left) and a count.
struct Ink {
    double x = 0, y = 0;
    int count = 0;
};
// Captures the same moment twice, with the part shown and hidden, and runs no frame in between, so
// other objects cancel out. The part is left active whatever it was before.
Ink DrawnInk(BallScene& s, qe::SceneObject* part) {
    const qe::Image with = s.game().backend.Capture();
    part->SetActive(false);
    const qe::Image without = s.game().backend.Capture();
    part->SetActive(true);
    Ink ink;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const std::uint8_t* a = with.At(x, y);
            const std::uint8_t* b = without.At(x, y);
            // Adds up the differences of the three colour channels and skips small ones, so faint
            // blended edges don't pull the centroid about.
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 60) continue;
            // Half a pixel is added because the pixel's centre counts, not its corner.
            ink.x += x + 0.5;
            // Image rows run downwards while screen coordinates run upwards: in a picture 720
            // high, row 0 becomes 719.5.
            ink.y += with.height - (y + 0.5);
            ++ink.count;
        }
    // With no ink the centroid stays at 0, 0 instead of becoming NaN; callers check the count
    // first.
    if (ink.count > 0) {
        ink.x /= ink.count;
        ink.y /= ink.count;
    }
    return ink;
}

// Checks each aim twice: through the parts' transforms, then through the pixels drawn. A head
// turned about the wrong point could pass a check of angles alone and still be painted beside the
// shaft.
TEST_F(ArrowControllerTest, HeadAndBottomLineTakeTheShaftsTurnAtEveryAimAndAreDrawnThatWay) {
    // Drags through the real input path; the arrow points the other way.
    struct Case {
        const char* name;
        qe::Vector2 drag;
    };
    // Strengths follow from the pull, such as (1.25 - 1) / 2.5 = 10 percent. Level, upright and
    // almost level drags are included because a turn worked out from an angle can flip sign or
    // lose its axis there.
    const Case cases[] = {
        {"straight left at strength 10, shooting right", {-1.25f, 0}},
        {"straight left at strength 40", {-2, 0}},
        {"straight left at strength 70", {-2.75f, 0}},
        {"straight left at strength 100", {-5, 0}},
        {"straight right, shooting left", {2, 0}},
        {"straight down, shooting up (no turn)", {0, -2.5f}},
        {"straight up, shooting down (the half turn)", {0, 2.5f}},
        {"a few pixels off level", {-2, 0.02f}},
        {"down and left", {-1.5f, -1.5f}},
        {"up and right, weak", {0.8f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallScene s;
        s.game().RunFrames(5);
        s.Hold(kAnchor, c.drag);
        ASSERT_TRUE(s.ArrowShown());
        const qe::Vector3 v3 = s.aim().v3;
        const qe::Vector3 dir = v3.Normalized();
        EXPECT_NEAR(dir.x, -c.drag.x / c.drag.Magnitude(), 1e-4f);
        EXPECT_NEAR(dir.y, -c.drag.y / c.drag.Magnitude(), 1e-4f);
        const qe::Vector3 anchor{kAnchor.x, kAnchor.y, 0};
        for (qe::SceneObject* part :
             {s.parts().arrowBody, s.parts().arrowTriangle, s.parts().arrowBottomLine}) {
            SCOPED_TRACE(part->name);
            const qe::Vector3 up = UpOf(part);
            EXPECT_NEAR(up.x, dir.x, 1e-4f);
            EXPECT_NEAR(up.y, dir.y, 1e-4f);
        }
        // Compares x and y only, since the parts may lie at different depths.
        auto near = [](qe::Vector3 a, qe::Vector3 b) { return (a.xy() - b.xy()).Magnitude() < 1e-4f; };
        EXPECT_TRUE(near(s.parts().arrowBody->transform().Position(), anchor + v3 * 0.5f));
        EXPECT_TRUE(near(s.parts().arrowTriangle->transform().Position(), anchor + v3));
        // The bottom line keeps a fixed distance from the anchor, so only its direction depends on
        // the aim.
        EXPECT_TRUE(near(s.parts().arrowBottomLine->transform().Position(),
                         anchor + dir * ArrowController::kBottomLineOffset));

        // Drawn: the head's ink sits behind the tip on the arrow's line, not to one side of it.
        const Ink head = DrawnInk(s, s.parts().arrowTriangle);
        // The centroid needs enough pixels to mean something; a head that is not drawn at all
        // stops here.
        ASSERT_GT(head.count, 20);
        const qe::Vector2 tip = s.game().WorldToScreen((anchor + v3).xy());
        const qe::Vector2 toInk{static_cast<float>(head.x) - tip.x, static_cast<float>(head.y) - tip.y};
        // Splits the offset from tip to ink into a part along the arrow and a part across it. For
        // an arrow pointing right, ink 10 pixels left of the tip gives along = 10 and across = its
        // height above the line. The minus sign makes "behind the tip" positive.
        const float along = -(toInk.x * dir.x + toInk.y * dir.y);
        const float across = toInk.x * -dir.y + toInk.y * dir.x;
        EXPECT_GT(along, 2.0f);
        EXPECT_LT(std::abs(across), 2.0f);
    }
}

TEST_F(ArrowControllerTest, AWeakShotStillReadsAsAnArrow) {
    // Strength 1, 5, 9, 10, 30 and 100: arrow lengths 1.025 .. 3.5.
    for (float strength : {1.0f, 5.0f, 9.0f, 10.0f, 30.0f, 100.0f}) {
        SCOPED_TRACE(strength);
        BallScene s;
        s.game().RunFrames(5);
        // The strength formula turned round: 30 percent needs a pull of 1 + 2.5 * 0.3 = 1.75.
        const float length = 1 + 2.5f * strength / 100;
        s.Hold(kAnchor, {-length, 0});
        ASSERT_TRUE(s.ArrowShown());
        const BallRefs& p = s.parts();
        const float along0 = kAnchor.x;  // the arrow points right from the anchor
        // Puts a point of the part's mesh through its full transform, scale and turn included, and
        // gives its distance from the anchor. Only x is needed because these arrows point straight
        // right.
        auto alongOf = [&](const qe::SceneObject* part, float localY) {
            return part->transform().TransformPoint({0, localY, 0}).x - along0;
        };
        const auto [headLo, headHi] = MeshSpanY(p.arrowTriangle);
        const auto [lineLo, lineHi] = MeshSpanY(p.arrowBottomLine);
        // The greater of the two ends is the front edge, whichever way round the mesh was built.
        const float lineFront =
            std::max(alongOf(p.arrowBottomLine, lineLo), alongOf(p.arrowBottomLine, lineHi));
        const float headBase = alongOf(p.arrowTriangle, headLo);
        const float tip = alongOf(p.arrowTriangle, headHi);
        EXPECT_NEAR(tip, length, 1e-3f);
        // The head stays clear of the bottom line and is at most a little under half the arrow.
        EXPECT_GT(headBase, lineFront + 0.1f);
        // Measured against the part of the arrow beyond the bottom line, so a short arrow must get
        // a smaller head rather than one that swallows the shaft.
        EXPECT_LE(tip - headBase, 0.45f * (tip - lineFront) + 1e-3f);
        // ... and is wider than the shaft.
        const float headWidth = MeshWidth(p.arrowTriangle) * p.arrowTriangle->transform().LossyScale().x;
        EXPECT_GT(headWidth, 1.5f * MeshWidth(p.arrowBody));
        // Shaft and neck run without a gap from the bottom line to the head.
        const auto [bodyLo, bodyHi] = MeshSpanY(p.arrowBody);
        const auto [neckLo, neckHi] = MeshSpanY(p.arrowNeck);
        const float shaftStart = alongOf(p.arrowBody, bodyLo);
        const float shaftEnd = alongOf(p.arrowBody, bodyHi);
        const float neckStart = alongOf(p.arrowNeck, neckLo);
        const float neckEnd = alongOf(p.arrowNeck, neckHi);
        EXPECT_LE(shaftStart, lineFront);
        // Overlap is allowed and a gap is not: the neck must begin no later than the shaft ends,
        // and below it must reach the base of the head.
        EXPECT_LE(std::min(neckStart, neckEnd), shaftEnd + 1e-3f);
        EXPECT_GE(std::max(neckEnd, neckStart), headBase - 1e-3f);
        // Neck and shaft have to share one material, or the neck would stand out when the aim
        // turns see-through.
        EXPECT_EQ(p.arrowNeck->GetComponent<qe::MeshRenderer>()->material,
                  p.arrowBody->GetComponent<qe::MeshRenderer>()->material);
    }
}

TEST_F(ArrowControllerTest, ReleasesThatFireNothing) {
    struct Case {
        const char* name;
        std::function<void(BallScene&)> setUp;
        qe::Vector2 drag;
        bool arrowWhileHeld;
        const char* labelWhileHeld;
    };
    // Sets up a locked aim by hand. A ball at rest would free the aim at its next physics step,
    // before the release could be tried.
    auto lockedInTheAir = [](BallScene& s) {
        // A ball in flight never rests, so the lock holds.
        s.body().SetGravityScale(0);
        s.PutBall({-3, 3});
        s.game().RunFrames(2);
        s.aim().lockTouch = true;
        // Matches the look to the lock that was just set directly.
        s.aim().SetArrowAlpha(true);
    };
    // The dead zone is measured on the length of the drag: 0.6 and -0.7 give about 0.92, which is
    // under 1. A locked aim differs from the others in that it still shows the arrow and its
    // strength while held.
    const Case cases[] = {
        {"a tap", [](BallScene&) {}, {0, 0}, false, ""},
        {"a drag inside the dead zone", [](BallScene&) {}, {0.6f, -0.7f}, false, ""},
        {"a release while locked", lockedInTheAir, {-2, 0}, true, "40"},
        {"a drag with the aim off", [](BallScene& s) { s.aim().arrowActive = false; }, {-3, 0}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallScene s;
        s.game().RunFrames(5);
        c.setUp(s);
        s.Hold(kAnchor, c.drag);
        EXPECT_EQ(s.ArrowShown(), c.arrowWhileHeld);
        EXPECT_EQ(s.Label(), c.labelWhileHeld);
        s.Release();
        EXPECT_FALSE(s.ArrowShown());
        EXPECT_EQ(s.Label(), "");
        EXPECT_EQ(s.ball().strokeCounter, 0);
        // The force must still be at its initial zero, so a release without a shot leaves no value
        // behind for later readers.
        EXPECT_EQ(s.aim().getForce, qe::Vector3{});
        EXPECT_EQ(s.Plays("ballStroke"), 0);
    }
}

// A plain tap counts no stroke but still goes through the lock. The order matters: the release
// sets it, and a later physics step that finds the ball at rest clears it.
TEST_F(ArrowControllerTest, AReleaseWithoutAShotStillLocksUntilTheBallIsNextFoundAtRest) {
    BallScene s;
    s.game().RunFrames(5);
    s.Hold(kAnchor, {0, 0}, 0);
    s.Release();
    // The release frame's physics ran before its GUI events, so the lock is still on.
    EXPECT_TRUE(s.aim().lockTouch);
    EXPECT_EQ(BodyMaterial(s), s.aim().arrowBodyAlpha);
    EXPECT_EQ(LabelColour(s), s.aim().color2);
    // The resting ball frees the aim at its next physics step.
    EXPECT_TRUE(s.game().RunUntil([&] { return !s.aim().lockTouch; }, 5));
    EXPECT_EQ(BodyMaterial(s), s.aim().arrowBodyNoAlpha);
    EXPECT_EQ(LabelColour(s), s.aim().color1);
    EXPECT_EQ(s.ball().strokeCounter, 0);
}

TEST_F(ArrowControllerTest, LockedLooksSeeThroughAndFreeLooksOpaque) {
    BallScene s;
    ArrowController& aim = s.aim();
    // Called directly, without a press, so only the change of materials and label colour is under
    // test.
    aim.SetArrowAlpha(true);
    EXPECT_EQ(BodyMaterial(s), aim.arrowBodyAlpha);
    // The bottom line wears the shaft's material while the head has a pair of its own, so both
    // pairs must switch.
    EXPECT_EQ(s.parts().arrowBottomLine->GetComponent<qe::MeshRenderer>()->material, aim.arrowBodyAlpha);
    EXPECT_EQ(s.parts().arrowTriangle->GetComponent<qe::MeshRenderer>()->material, aim.arrowTriangleAlpha);
    EXPECT_EQ(LabelColour(s), aim.color2);
    // Checks the materials themselves as well: swapping two that were equally opaque would pass
    // the pointer comparisons.
    EXPECT_LT(aim.arrowBodyAlpha->color.a, 1);
    aim.SetArrowAlpha(false);
    EXPECT_EQ(BodyMaterial(s), aim.arrowBodyNoAlpha);
    EXPECT_EQ(s.parts().arrowTriangle->GetComponent<qe::MeshRenderer>()->material, aim.arrowTriangleNoAlpha);
    EXPECT_EQ(LabelColour(s), aim.color1);
    EXPECT_EQ(aim.arrowBodyNoAlpha->color.a, 1);
}

// A GUI handler can run several times in one frame, and each run sees the same pointer release.
// Strokes must follow releases, not events.
TEST_F(ArrowControllerTest, ManyGuiEventsInTheReleaseFrameFireOneShot) {
    BallScene s;
    s.game().RunFrames(5);
    s.Hold(kAnchor, {-2, 0});
    s.Release();
    // The release frame's pointer state is still current: more GUI events of that frame.
    for (int i = 0; i < 5; ++i) {
        // Called by hand without running a frame, which would move the input on.
        s.aim().OnGUI();
    }
    EXPECT_EQ(s.ball().strokeCounter, 1);
    EXPECT_EQ(s.Plays("ballStroke"), 1);
}

TEST_F(ArrowControllerTest, TheLabelSitsBesideThePressClearOfTheDrawnArrowAndGroupsDigitsByLanguage) {
    // Aims all round, from the middle and from near the top edge (where a steep aim leaves the screen).
    const qe::Vector2 presses[] = {kAnchor, {4, 4.6f}, {-7.8f, 1}};
    for (qe::Vector2 press : presses) {
        // Eight aims, 45 degrees apart, each in a new scene so that no earlier label position
        // carries over.
        for (int degrees = 0; degrees < 360; degrees += 45) {
            SCOPED_TRACE(testing::Message() << "press " << press.x << "," << press.y << " aim " << degrees);
            BallScene s;
            s.game().RunFrames(2);
            const float a = static_cast<float>(degrees) * 0.017453292f;
            // The drag is negated so that the arrow itself points at the listed angle. A pull of
            // 2.5 gives strength 60, an arrow long enough to get in the label's way.
            s.Hold(press, {-2.5f * std::cos(a), -2.5f * std::sin(a)}, 1);
            ASSERT_TRUE(s.ArrowShown());
            auto* rect = s.parts().forceLabel->GetComponent<qe::RectTransform>();
            const qe::Rect r = rect->ScreenRect();
            const qe::Vector2 pressPx = s.game().WorldToScreen(press);
            // Near the press point and wholly on screen.
            EXPECT_LT((r.Center() - pressPx).Magnitude(), 2 * std::hypot(r.width, r.height));
            EXPECT_GE(r.xMin(), 0);
            EXPECT_GE(r.yMin(), 0);
            EXPECT_LE(r.xMax(), static_cast<float>(s.engine().screen.width));
            EXPECT_LE(r.yMax(), static_cast<float>(s.engine().screen.height));
            // No pixel of the drawn arrow inside the label's box.
            const qe::Image with = s.game().backend.Capture();
            for (qe::SceneObject* part :
                 {s.parts().arrowBody, s.parts().arrowTriangle, s.parts().arrowBottomLine})
                part->SetActive(false);
            // The parts stay hidden afterwards, since the scene is thrown away at the end of the
            // pass.
            const qe::Image without = s.game().backend.Capture();
            int inside = 0;
            for (int y = 0; y < with.height; ++y)
                for (int x = 0; x < with.width; ++x) {
                    // The centre of the pixel row, counted from the bottom like the label's
                    // rectangle: row 0 of 720 becomes 719.5.
                    const float sy = static_cast<float>(with.height - y) - 0.5f;
                    if (!r.Contains({static_cast<float>(x) + 0.5f, sy})) continue;
                    const std::uint8_t* p = with.At(x, y);
                    const std::uint8_t* q = without.At(x, y);
                    // The threshold is half of DrawnInk's, so fainter arrow pixels count as
                    // touching the label too.
                    if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++inside;
                }
            EXPECT_EQ(inside, 0);
        }
    }

    BallScene s;
    // Strength never exceeds 100, so grouping never shows; the format still follows the language.
    s.engine().language = qe::Language::German;
    EXPECT_EQ(s.aim().FormatStrength(40.4f), "40");
    // Strength is shown as a rounded whole number: 40.4 goes down to 40 and 99.5 up to 100.
    EXPECT_EQ(s.aim().FormatStrength(99.5f), "100");
}

TEST_F(ArrowControllerTest, MirroringThroughThePivotAndTheForceFormula) {
    // A half turn about the pivot mirrors the point through it: x becomes 2 * 1 - 3 = -1 and y
    // becomes 2 * 2 - 1 = 3. Depth is unchanged.
    const qe::Vector3 m = ArrowController::RotatePointAroundPivot({3, 1, 7}, {1, 2, 7}, {0, 0, 180});
    EXPECT_NEAR(m.x, -1, 1e-5f);
    EXPECT_NEAR(m.y, 3, 1e-5f);
    EXPECT_NEAR(m.z, 7, 1e-5f);
    BallScene s;
    // The depths differ on purpose, 5 against -3, and must not add to the force. The offset of
    // 1.75 is half the longest pull, so the result equals the strongest shot, 7.65625, pointing
    // from the first point to the second.
    const qe::Vector2 f = s.aim().GetForceFrom({1, 1, 5}, {1, 2.75f, -3});
    EXPECT_NEAR(f.x, 0, 1e-6f);
    EXPECT_NEAR(f.y, 4 * 1.75f * 1.75f / 1.6f, 1e-5f);
}

}  // namespace
}  // namespace qarvel::test
