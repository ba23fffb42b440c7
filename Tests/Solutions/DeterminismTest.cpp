// One stored solution played in two fresh runs of the game moves the ball through the same bits at
// every physics step. The trace's hash and the steps where the shots end are pinned as well, so that a
// change of compiler flags, of the Box2D build or of the order of the frame's steps shows up here by
// name rather than as a course that no longer holes somewhere in the solution replay.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/SolutionFile.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace qarvel {
namespace {

// A course whose solution rests once between two shots, so a rest and a restart are both in the trace.
constexpr int kPosition = 44;
// Pinned from a run of the ci and the sanitizer builds; see the failure message before changing them.
constexpr std::uint64_t kPinnedHash = 0x452ba2c523c54e3aull;
const std::vector<int> kPinnedShotEnds = {123, 343};

// The ball body's state as Box2D holds it, bit for bit.
struct BallStep {
    std::uint32_t x, y, angle, vx, vy, spin;
    bool operator==(const BallStep&) const = default;
};

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Runs before each physics step, so it sees the state the previous step left.
class StepRecorder : public qe::Component {
public:
    const b2Body* body = nullptr;
    std::vector<BallStep> steps;

    void FixedUpdate() override {
        if (!body) return;
        const b2Vec2 p = body->GetPosition();
        const b2Vec2 v = body->GetLinearVelocity();
        steps.push_back({Bits(p.x), Bits(p.y), Bits(body->GetAngle()), Bits(v.x), Bits(v.y),
                         Bits(body->GetAngularVelocity())});
    }
};

struct Trace {
    std::vector<BallStep> steps;
    std::vector<int> shotEnds;  // the step at which each shot was over
    bool holed = false;
};

std::vector<Shot> StoredShots(int position) {
    std::ifstream in(QARVEL_SOLUTIONS_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const SolutionParse parsed = ParseSolutions(text.str());
    const auto it = parsed.byPosition.find(position);
    return it == parsed.byPosition.end() ? std::vector<Shot>{} : it->second.shots;
}

Trace PlayTraced(int position, const std::vector<Shot>& shots) {
    Trace trace;
    CoursePlay play(position);
    auto* ball = play.Game().Find<BallController>();
    if (!ball) return trace;
    auto* body = ball->gameObject->GetComponent<qe::Rigidbody2D>();
    auto* recorder = ball->gameObject->AddComponent<StepRecorder>();
    recorder->body = body ? body->Body() : nullptr;
    for (const Shot& shot : shots) {
        const ShotOutcome outcome = play.Play(shot);
        trace.shotEnds.push_back(static_cast<int>(recorder->steps.size()));
        if (outcome.end == ShotEnd::Holed) {
            trace.holed = true;
            break;
        }
    }
    trace.steps = recorder->steps;
    return trace;
}

// FNV-1a over every word of the trace.
std::uint64_t Hash(const std::vector<BallStep>& steps) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const BallStep& s : steps)
        for (std::uint32_t word : {s.x, s.y, s.angle, s.vx, s.vy, s.spin})
            for (int byte = 0; byte < 4; ++byte) {
                h ^= (word >> (8 * byte)) & 0xFFu;
                h *= 0x100000001b3ull;
            }
    return h;
}

TEST(Determinism, AStoredSolutionMovesTheBallThroughTheSameBitsInTwoFreshRuns) {
    const std::vector<Shot> shots = StoredShots(kPosition);
    ASSERT_FALSE(shots.empty()) << "no stored solution for position " << kPosition;
    const Trace first = PlayTraced(kPosition, shots);
    const Trace second = PlayTraced(kPosition, shots);
    ASSERT_TRUE(first.holed) << "the stored solution of position " << kPosition << " no longer holes";
    ASSERT_GT(first.steps.size(), 100u);

    ASSERT_EQ(first.steps.size(), second.steps.size());
    for (size_t i = 0; i < first.steps.size(); ++i)
        ASSERT_EQ(first.steps[i], second.steps[i]) << "the two runs part at physics step " << i;
    EXPECT_EQ(first.shotEnds, second.shotEnds);

    const std::uint64_t hash = Hash(first.steps);
    std::ostringstream seen;
    seen << "steps where the shots end:";
    for (int end : first.shotEnds)
        seen << " " << end;
    seen << "; trace hash 0x" << std::hex << hash;
    const char* why =
        "\nThe ball's path differs from the pinned one. Either the compiler flags (fused multiply-add, fast "
        "math), the Box2D build or the order of the steps in a frame changed, or the course, the ball or the "
        "stored solution did. If the change is meant, re-run course_solver --check and pin the values above.";
    EXPECT_EQ(first.shotEnds, kPinnedShotEnds) << seen.str() << why;
    EXPECT_EQ(hash, kPinnedHash) << seen.str() << why;
}

}  // namespace
}  // namespace qarvel
