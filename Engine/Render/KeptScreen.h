#pragma once
// The bookkeeping of a screen whose pixels stay from one frame to the next (a window drawn in
// software): which pictures changed, where they drew, and so which parts of the screen must be
// drawn again for the frame to come out exactly as if it were drawn whole.
//
// A frame is drawn in two passes over the same pictures, each announced with BeginItem:
//   Plan   the pictures whose stamps changed are measured (their draw calls are only placed); the
//          parts to redraw are where changed pictures drew last frame and draw now, grown by every
//          draw call of an unchanged picture that reaches them (it is made again whole, so all it
//          covers is redrawn; a flat wash is drawn over just those parts instead, growing nothing);
//   Paint  those parts are put back to the background, then only the draw calls reaching them are
//          made.
// Pictures held in the still layer are put back with it: they count only where they changed.
// A whole frame (first one, new size, forgotten screen, pictures reordered, the background or the
// camera changed) is one Paint pass over everything, recording where each picture drew.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Render/TileMask.h"

namespace qe {

class KeptScreen {
public:
    enum class Pass { Plan, Paint };

    // Starts a frame of width x height. `whole`: the screen's pixels cannot be trusted.
    void Begin(int width, int height, bool whole);
    // Something the pictures do not show changed (the background, the camera): draw everything.
    void MakeWhole() { whole = true; }
    bool Whole() const { return whole; }
    Pass CurrentPass() const { return pass; }

    // A picture about to be drawn. `hash` sums up what it depends on when `known`. True when it is
    // to be drawn in this pass.
    bool BeginItem(const void* key, std::uint64_t hash, bool known);
    // A picture held in the still background layer, announced in the same order as the others
    // (before them). With `drawing`, the layer is being drawn anew and its draw calls follow.
    void LayerItem(const void* key, std::uint64_t hash, bool known, bool drawing);
    void EndItem() {
        current = nullptr;
        layerDrawing = false;
    }
    // A draw call of the current picture reaching `box`: true when it is to be made. A `perPixel`
    // call colours each pixel from what lies under it there alone (a flat wash), so over a part
    // redrawn it is drawn just there (see Redrawn) and grows nothing.
    bool Touch(const PixelBox& box, bool perPixel = false);

    // Ends the plan: the parts to redraw, for the caller to put back to the background.
    const TileMask& Settle();
    // The parts of `box` a per-pixel call of this frame's paint is drawn over.
    std::vector<PixelBox> Redrawn(const PixelBox& box) const;
    // Ends the frame; what changed, to present. Parts redrawn only because a picture over them was
    // drawn again come out as they were and are left out.
    std::vector<PixelBox> End();
    // The next frame is drawn whole.
    void Forget() { valid = false; }

private:
    struct Record {
        std::uint64_t hash = 0;
        bool known = false;
        bool seen = false;
        bool changed = false;
        bool redraw = false;             // to be drawn in this frame's paint
        bool painted = false;            // met in this frame's paint
        bool inLayer = false;            // held in the still layer this frame
        bool layerDrawn = false;         // drawn into the layer this frame, into `measured`
        TileMask drawn;                  // where it drew when last drawn
        TileMask measured;               // where it draws now (plan)
        std::vector<PixelBox> calls;     // each draw call's reach when last drawn on screen
        std::vector<bool> callPerPixel;  // the call may be drawn over just a part of its reach
        std::vector<bool> callGrown;     // the call is drawn again this frame (settling)
    };
    Record& Find(const void* key);
    bool StartPainting(Record& r);

    int width = 0, height = 0;
    bool valid = false;
    bool whole = true;
    bool planned = false;    // this frame began with a plan
    bool untracked = false;  // a draw call of no picture was made
    bool unplanned = false;  // a picture was painted that the plan did not meet
    Pass pass = Pass::Paint;
    std::unordered_map<const void*, Record> records;
    std::vector<const void*> order, newOrder;
    TileMask damage;
    TileMask changedParts;  // where changed pictures were and are: all of damage but the parts grown into
    Record* current = nullptr;
    bool layerDrawing = false;
};

}  // namespace qe
