#pragma once
// One course of the pack played in the headless game, shot by shot, the way a player plays it: wait
// until the aim is free, press, pull back, let go, and watch the ball until it rests, drops into the
// cup or is sent back to the tee. Every CoursePlay is a fresh run of the game, so the same shots on
// the same course always end the same way.
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/MathTypes.h"

namespace qe {
class GameDriver;
class SceneObject;
}  // namespace qe

namespace qarvel {

class ArrowController;
class BallController;

// A shot as the player makes it: the strength the label shows (1..100) and the direction the arrow
// points in whole degrees (0 to the right, 90 straight up).
struct Shot {
    int strength = 1;
    int angle = 0;
    bool operator==(const Shot&) const = default;
};

inline constexpr int kMinStrength = 1;
inline constexpr int kMaxStrength = 100;

// The arrow a strength label stands for: 1 unit (the dead zone) plus 2.5 units over the label's range.
float ArrowLengthFor(int strength);
// The size of the impulse that arrow gives: 0.625 for strength 1, 7.65625 for strength 100.
float ForceSizeFor(int strength);
// The angle brought into 0..359.
int NormalAngle(int angle);

enum class ShotEnd {
    Rested,  // the aim is free again away from the cup
    Holed,   // at rest in the cup: the course is finished
    Reset,   // out of bounds: back on the tee, strokes at 0
    Stuck,   // the aim never came free (the ball kept moving)
};

const char* ShotEndName(ShotEnd end);

struct ShotOutcome {
    ShotEnd end = ShotEnd::Stuck;
    qe::Vector2 ball{};  // where the ball is once the shot is over
    int frames = 0;      // frames from the release to the end
    float nearest = 0;   // the ball's closest pass by the cup during the shot
};

// A ground to play that is not a table course (an endless course): the outline the terrain builder
// made and the places it gave the tee, the cup bottom and the flag.
struct CourseGround {
    std::vector<qe::Vector2> outline;
    qe::Vector2 tee{}, cup{}, flag{};
};

class CoursePlay {
public:
    // The screen the shots are dragged on; the camera always shows the same width of course.
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;
    // The aim has to stay free this long before a shot, as a player needs a moment anyway; a ball
    // that drops into the cup right after coming to rest is caught in this time too.
    static constexpr int kSettleFrames = 30;
    // A shot that leaves the aim locked this long counts as stuck.
    static constexpr int kMaxShotFrames = 60 * 30;

    // Starts course `position` (0..199) as the menu does, on the shot screen or on another one.
    explicit CoursePlay(int position, int screenWidth = kScreenWidth, int screenHeight = kScreenHeight);
    // Starts the game scene on `ground` instead: the first course is loaded, then its ground, tee,
    // cup and flag are replaced, and the ball is put on the new tee.
    explicit CoursePlay(const CourseGround& ground, int screenWidth = kScreenWidth,
                        int screenHeight = kScreenHeight);
    ~CoursePlay();
    CoursePlay(const CoursePlay&) = delete;
    CoursePlay& operator=(const CoursePlay&) = delete;

    // Drags the shot once the aim is free and runs until it is over. A shot asked for once the
    // course is finished or stuck fires nothing and reports the state as it is.
    // `slip`: screen pixels added to where the finger lets go, as a player's hand is off a little.
    ShotOutcome Play(Shot shot, qe::Vector2 slip = {});
    // The two halves of Play: wait for the aim, press and pull back, holding (false when no shot can
    // be made: the course is finished or stuck); then let go and watch the ball.
    bool Pull(Shot shot, qe::Vector2 slip = {});
    ShotOutcome Release();
    // The wait a shot starts with (until the aim has been free a moment), done now; the next Pull
    // then presses at once, at the frame it would have pressed anyway, unless frames ran since. For
    // tools that copy the game after the wait to try many shots from there. False as Pull.
    bool WaitForAim();
    // For the search only: a shot that comes to rest farther than `distance` from the cup ends there,
    // without the moment a ball at rest is watched for a late drop into the cup (nor the creep it
    // may make then). Infinite by default.
    void WatchRestsWithin(float distance) { watchRestsWithin = distance; }

    // For the search only: the ball at rest at `at` with the aim free and `strokes` on the counter,
    // as if an earlier shot had ended there. Much cheaper than a fresh course and nearly the same,
    // but not to the last bit, so whatever this finds is confirmed with PlaySequence. Not after the
    // course is finished: the finish has run by then.
    void PlaceBall(qe::Vector2 at, int strokes);

    bool Holed() const;
    // The time the game has run, in frames (a shot's cost in simulation).
    long Frames() const { return frames; }
    int Strokes() const;
    qe::Vector2 Ball() const;
    qe::Vector2 Cup() const;
    qe::Vector2 Tee() const;
    qe::GameDriver& Game() { return *game; }

private:
    bool AimFree() const;
    void Start(int screenWidth, int screenHeight, int position);
    void RunFrames(int n);
    // Runs until the aim has been free for kSettleFrames in a row, or the ball is holed; false when
    // neither happens within kMaxShotFrames.
    bool Settle();

    std::unique_ptr<qe::GameDriver> game;
    BallController* ball = nullptr;
    ArrowController* arrow = nullptr;
    const qe::SceneObject* cupObject = nullptr;  // the hole checker at the cup bottom
    const qe::SceneObject* teeObject = nullptr;
    bool stuck = false;
    bool pulling = false;
    long readyAt = -1;  // the frame at which the wait for the aim last ended
    float watchRestsWithin = std::numeric_limits<float>::infinity();
    qe::Vector2 finger{};
    qe::Vector2 screen{};
    long frames = 0;
};

// What a whole sequence of shots did on a fresh course.
struct SequenceResult {
    bool holed = false;
    int shotsPlayed = 0;  // shots fired until the cup, or all of them
    ShotOutcome last{};
};

SequenceResult PlaySequence(int position, std::span<const Shot> shots,
                            int screenWidth = CoursePlay::kScreenWidth,
                            int screenHeight = CoursePlay::kScreenHeight);
// The same on a course already started; `slips` (screen pixels per shot, missing ones none) shift
// where the finger lets go.
SequenceResult PlaySequence(CoursePlay& play, std::span<const Shot> shots,
                            std::span<const qe::Vector2> slips = {});

}  // namespace qarvel
