#pragma once
// A small course for the ball and aim tests: a camera fitted to 16.7 units across, flat ground cut
// into segments (or a valley of two even slopes), the tee, a hole checker, one out-of-bounds box on
// the right and a UI canvas, with the ball and the aim built as the game builds them.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scenes/MainSceneBall.h"
#include "Driver/GameDriver.h"

namespace qe {
class Camera;
class SceneObject;
class Rigidbody2D;
}  // namespace qe

namespace qarvel {
class PlatformController;
}

namespace qarvel::test {

struct BallCourse {
    float flatSegment = 28;  // the length of each piece of the edge
    float teeX = -7;         // where the tee is
    float holeX = 3;         // where the hole checker lies on the ground
    float borderX = 12;      // the out-of-bounds box's centre
    float slopeDegrees = 0;  // above 0: the ground falls at this slope from both sides towards x = 0
    float GroundY(float x) const;
};

class BallScene {
public:
    explicit BallScene(BallCourse course = {}, int width = 1920, int height = 1080);

    qe::GameDriver& game() { return *fixture; }
    qe::Engine& engine() { return fixture->engine; }
    BallController& ball() const { return *refs.ballController; }
    LevelOutcome& outcome() const { return *refs.levelOutcome; }
    ArrowController& aim() const { return *refs.arrowController; }
    qe::Rigidbody2D& body() const;
    const BallRefs& parts() const { return refs; }

    qe::Camera* camera = nullptr;
    qe::SceneObject* tee = nullptr;
    qe::SceneObject* hole = nullptr;
    qe::SceneObject* border = nullptr;
    PlatformController* platform = nullptr;

    // The label's text, or "<none>" without a label.
    std::string Label() const;
    // How many times a clip of this name started, and the volume of the last one (-1 for none).
    int Plays(const std::string& clip) const;
    float LastVolume(const std::string& clip) const;
    // Places the ball still at a point (the body follows at the next step).
    void PutBall(qe::Vector2 at, qe::Vector2 velocity = {});
    // Drags from `from` by `drag` in world units over a few frames, without releasing.
    void Hold(qe::Vector2 from, qe::Vector2 drag, int steps = 4);
    void Release();
    bool ArrowShown() const;

private:
    void Build(qe::Scene& scene);
    BallCourse course;
    BallRefs refs;
    qe::Vector2 lastPointer{};
    std::unique_ptr<qe::GameDriver> fixture;
};

}  // namespace qarvel::test
