#include "Engine/Render/KeptScreen.h"

#include <algorithm>
#include <unordered_set>

namespace qe {

void KeptScreen::Begin(int w, int h, bool wholeFrame) {
    if (w != width || h != height) {
        width = w;
        height = h;
        records.clear();
        order.clear();
        valid = false;
    }
    whole = wholeFrame || !valid;
    planned = !whole;
    pass = whole ? Pass::Paint : Pass::Plan;
    damage = TileMask(width, height);
    changedParts = TileMask(width, height);
    if (whole) damage.Fill();
    newOrder.clear();
    for (auto& [key, r] : records)
        r.seen = r.changed = r.redraw = r.painted = r.inLayer = r.layerDrawn = false;
    current = nullptr;
    layerDrawing = false;
    untracked = unplanned = false;
}

KeptScreen::Record& KeptScreen::Find(const void* key) {
    auto [it, added] = records.try_emplace(key);
    if (added) {
        it->second.drawn = TileMask(width, height);
        it->second.measured = TileMask(width, height);
    }
    return it->second;
}

void KeptScreen::LayerItem(const void* key, std::uint64_t hash, bool known, bool drawing) {
    const bool isNew = records.find(key) == records.end();
    Record& r = Find(key);
    if (r.seen) whole = true;
    r.changed = isNew || !known || !r.known || hash != r.hash;
    r.hash = hash;
    r.known = known;
    r.seen = true;
    r.inLayer = true;
    newOrder.push_back(key);
    if (drawing) {
        r.measured.Clear();
        r.layerDrawn = true;
    } else if (r.changed) {
        whole = true;  // a change the layer does not show: cannot happen, but would go unseen
    }
    current = drawing ? &r : nullptr;
    layerDrawing = drawing;
}

bool KeptScreen::BeginItem(const void* key, std::uint64_t hash, bool known) {
    if (pass == Pass::Plan) {
        const bool isNew = records.find(key) == records.end();
        Record& r = Find(key);
        if (r.seen) {
            // The same picture twice in one frame: its places cannot be told apart.
            whole = true;
        }
        r.changed = isNew || !known || !r.known || hash != r.hash;
        r.hash = hash;
        r.known = known;
        r.seen = true;
        newOrder.push_back(key);
        if (!r.changed) {
            current = nullptr;
            return false;
        }
        r.measured.Clear();
        current = &r;
        return true;
    }
    // Paint.
    if (whole) {
        Record& r = Find(key);
        if (!planned) {
            r.hash = hash;
            r.known = known;
            r.seen = true;
            newOrder.push_back(key);
        }
        return StartPainting(r);
    }
    auto it = records.find(key);
    if (it == records.end() || !it->second.seen) {
        // Not met while planning: this frame cannot be trusted, the next one is drawn whole.
        unplanned = true;
        current = nullptr;
        return true;
    }
    Record& r = it->second;
    if (!r.redraw) {
        current = nullptr;
        return false;
    }
    return StartPainting(r);
}

bool KeptScreen::StartPainting(Record& r) {
    // What a picture drew starts afresh with its first painting in a frame; a second one adds to it.
    if (!r.painted) {
        r.drawn.Clear();
        r.calls.clear();
        r.callPerPixel.clear();
    }
    r.painted = true;
    current = &r;
    return true;
}

bool KeptScreen::Touch(const PixelBox& box, bool perPixel) {
    if (layerDrawing) {
        current->measured.Add(box);
        return true;
    }
    if (pass == Pass::Plan) {
        if (current)
            current->measured.Add(box);
        else
            whole = true;  // a draw no picture owns: where it lands is not followed
        return false;
    }
    if (current) {
        current->drawn.Add(box);
        current->calls.push_back(box);
        current->callPerPixel.push_back(perPixel);
    } else
        untracked = true;
    return whole || damage.Touches(box);
}

const TileMask& KeptScreen::Settle() {
    current = nullptr;
    if (!whole) {
        // The pictures that stay must keep their order among themselves.
        std::vector<const void*> kept;
        for (const void* key : newOrder)
            if (std::find(order.begin(), order.end(), key) != order.end()) kept.push_back(key);
        std::vector<const void*> before;
        std::unordered_set<const void*> now(newOrder.begin(), newOrder.end());
        for (const void* key : order)
            if (now.count(key)) before.push_back(key);
        if (kept != before) whole = true;
    }
    if (whole) {
        damage.Fill();
        for (auto& [key, r] : records)
            r.redraw = r.seen && !r.inLayer;
    } else {
        for (auto& [key, r] : records) {
            if (!r.seen) {
                damage.Add(r.drawn);  // gone: what it covered shows the background again
            } else if (r.inLayer) {
                // Put back with the layer wherever it is redrawn: it counts only where it changed.
                if (r.changed) {
                    damage.Add(r.drawn);
                    damage.Add(r.measured);
                }
            } else if (r.changed) {
                damage.Add(r.drawn);
                damage.Add(r.measured);
                r.redraw = true;
            }
        }
        changedParts = damage;
        // An unchanged picture over these parts is drawn again there: each of its draw calls that
        // reaches them is made whole, over everything it covers. (One whose calls are not known, last
        // drawn into the layer, is drawn again whole.)
        for (auto& [key, r] : records)
            r.callGrown.assign(r.calls.size(), false);
        for (bool grown = true; grown;) {
            grown = false;
            for (auto& [key, r] : records) {
                if (!r.seen || r.inLayer || (r.redraw && r.calls.empty()) || r.changed) continue;
                if (r.calls.empty()) {
                    if (r.drawn.Intersects(damage)) {
                        damage.Add(r.drawn);
                        r.redraw = grown = true;
                    }
                    continue;
                }
                for (size_t i = 0; i < r.calls.size(); ++i)
                    if (!r.callGrown[i] && damage.Touches(r.calls[i])) {
                        r.callGrown[i] = r.redraw = true;
                        if (r.callPerPixel[i]) continue;  // drawn over the parts redrawn only
                        damage.Add(r.calls[i]);
                        grown = true;
                    }
            }
        }
    }
    pass = Pass::Paint;
    return damage;
}

std::vector<PixelBox> KeptScreen::Redrawn(const PixelBox& box) const {
    if (whole || pass == Pass::Plan) return {box};
    std::vector<PixelBox> parts;
    for (const PixelBox& b : damage.Boxes()) {
        const PixelBox part{std::max(b.x0, box.x0), std::max(b.y0, box.y0), std::min(b.x1, box.x1),
                            std::min(b.y1, box.y1)};
        if (!part.Empty()) parts.push_back(part);
    }
    return parts;
}

std::vector<PixelBox> KeptScreen::End() {
    EndItem();
    for (auto it = records.begin(); it != records.end();) {
        Record& r = it->second;
        if (r.layerDrawn) {
            std::swap(r.drawn, r.measured);
            r.calls.clear();
            r.callPerPixel.clear();
        }
        it = r.seen ? std::next(it) : records.erase(it);
    }
    order = newOrder;
    // A draw call of no picture, or a picture the plan did not meet: what the next frame must
    // redraw is not known, so it is drawn whole.
    valid = !untracked && !unplanned;
    if (whole || unplanned) return {PixelBox{0, 0, width, height}};
    // A draw call of no picture may have reached anywhere in damage.
    return untracked ? damage.Boxes() : changedParts.Boxes();
}

}  // namespace qe
