#include "Engine/Core/FramePacer.h"

#include <algorithm>

namespace qe {

void FramePacer::SetFramesPerSecond(int framesPerSecond) {
    period = 1.0 / (framesPerSecond > 0 ? framesPerSecond : 60);
}

void FramePacer::FrameRan(bool screenChanged, bool hadInput, double nextChangeIn) {
    nextChange = nextChangeIn;
    // A game waiting for its next frame (a fade, a one-frame pause) keeps the frame rate even
    // when that frame shows nothing yet.
    if (screenChanged || hadInput || nextChangeIn <= 0)
        stillFrames = 0;
    else if (stillFrames < kStillFramesBeforeRest)
        ++stillFrames;
}

double FramePacer::WaitSeconds(double spent) const {
    const double frameRest = std::max(0.0, period - spent);
    if (!Resting()) return frameRest;
    // Never sooner than the frame rate allows, never later than the next change due.
    const double rest = std::max(0.0, kRestFrames * period - spent);
    return std::max(frameRest, std::min(rest, nextChange));
}

}  // namespace qe
