/*
 * Turns queued events into one frame's pointer and back-key state, stopping early so that a frame
 * holds at most one press or release edge; the rest of the queue waits.
 */
#include "Engine/Input/Input.h"

namespace qe {

void Input::BeginFrame() {
    down = up = backDown = false;
    swallowed = false;
    bool wasHeld = rawHeld;
    rawDown = rawUp = false;
    while (!queue.empty()) {
        InputEvent e = queue.front();
        if (e.type == InputEvent::Type::PointerDown) {
            // With down, up, down queued, three frames report them one by one.
            if (rawUp || rawDown) break;  // leave it for the next frame
            pointer = {e.x, e.y};
            // A second press while held only moves the pointer; no new edge is reported.
            if (!rawHeld) {
                rawDown = true;
                press = pointer;
            }
            rawHeld = true;
        } else if (e.type == InputEvent::Type::PointerUp) {
            if (rawUp || rawDown) break;
            pointer = {e.x, e.y};
            if (rawHeld || wasHeld) rawUp = true;
            rawHeld = false;
        } else if (e.type == InputEvent::Type::PointerMove) {
            pointer = {e.x, e.y};
        } else if (e.type == InputEvent::Type::BackKey) {
            backDown = true;
        }
        queue.pop_front();
    }
    down = rawDown;
    up = rawUp;
    held = rawHeld;
}

void Input::Clear() {
    queue.clear();
    down = held = up = backDown = false;
    rawDown = rawHeld = rawUp = false;
}

}  // namespace qe
