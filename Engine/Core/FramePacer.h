#pragma once
// When a window's frame loop runs its next frame. While anything on screen changes, or input comes
// in, it keeps the frame rate. Once the screen has stood still for a moment it rests: it waits for
// input, for the next routine or scheduled call due, or for the rest period, whichever is first, so
// a resting course runs a few frames a second instead of sixty. The game still sees all of its
// time: a rest frame is a frame with a longer delta, and physics runs every fixed step of it.

namespace qe {

class FramePacer {
public:
    // Still frames in a row, without input, before resting (half a second at 60 frames a second).
    static constexpr int kStillFramesBeforeRest = 30;
    // The longest wait while resting, in frames: the most a change nothing announces (a timer
    // counted in an Update) can show late. Whole frames, so a rest keeps the frames' phase against
    // the physics steps.
    static constexpr int kRestFrames = 6;

    // `framesPerSecond` <= 0 gives 60.
    explicit FramePacer(int framesPerSecond) { SetFramesPerSecond(framesPerSecond); }
    // The game may change its frame rate while it runs.
    void SetFramesPerSecond(int framesPerSecond);

    // After each frame: whether it changed the screen, whether input arrived for it, and the real
    // seconds until the game's next timed change (0: it needs the next frame; infinity: none).
    void FrameRan(bool screenChanged, bool hadInput, double nextChangeIn);
    // Whether the loop may sleep until input, instead of only to the end of the frame.
    bool Resting() const { return stillFrames >= kStillFramesBeforeRest; }
    // Seconds to wait before the next frame, given the seconds the last frame took.
    double WaitSeconds(double spent) const;
    double FramePeriod() const { return period; }

private:
    double period = 1.0 / 60;
    int stillFrames = 0;
    double nextChange = 0;
};

}  // namespace qe
