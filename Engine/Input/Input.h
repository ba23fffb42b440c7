#pragma once
// The primary pointer (touch or left mouse button) and the back key, as seen by game code this frame.
// Screen positions are in pixels with the origin at the bottom-left, y up.
#include <deque>

#include "Engine/Core/MathTypes.h"

namespace qe {

enum class KeyCode { Escape };

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, BackKey } type;
    float x = 0, y = 0;  // screen pixels, bottom-left origin
};

class Input {
public:
    bool GetMouseButtonDown(int button) const { return button == 0 && down; }
    bool GetMouseButton(int button) const { return button == 0 && held; }
    bool GetMouseButtonUp(int button) const { return button == 0 && up; }
    bool GetKeyDown(KeyCode key) const { return key == KeyCode::Escape && backDown; }
    Vector3 mousePosition() const { return {pointer.x, pointer.y, 0}; }
    // Where this frame's press went down, even when moves that came in the same frame have carried
    // the pointer on since; the last press's point in later frames.
    Vector3 pressPosition() const { return {press.x, press.y, 0}; }
    bool PointerHeld() const { return held; }

    // Backends queue events as they come; BeginFrame turns them into this frame's state. A press and a
    // release in one frame are split over two frames so that game code sees both.
    void Queue(InputEvent e) { queue.push_back(e); }
    void BeginFrame();
    void Clear();

    // A subsystem (the UI, a full-screen ad) may take this frame's pointer; game code then sees nothing.
    void Swallow() {
        down = up = false;
        held = false;
        swallowed = true;
    }
    bool Swallowed() const { return swallowed; }
    // The raw state, before any swallowing, for the subsystems that route it.
    bool RawDown() const { return rawDown; }
    bool RawUp() const { return rawUp; }
    bool RawHeld() const { return rawHeld; }

private:
    std::deque<InputEvent> queue;
    Vector2 pointer{};
    Vector2 press{};
    bool down = false, held = false, up = false, backDown = false;
    bool rawDown = false, rawHeld = false, rawUp = false;
    bool swallowed = false;
};

}  // namespace qe
