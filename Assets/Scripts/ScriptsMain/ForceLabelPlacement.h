#pragma once
// Where the strength label goes while aiming: beside the press point, clear of the arrow at any angle,
// and wholly on screen. Pure screen geometry (pixels, origin bottom-left), so it is tested by a table.
#include "Engine/Core/MathTypes.h"
#include "Engine/UI/UIGeometry.h"

namespace qarvel {

struct ForceLabelPlacement {
    // The arrow as drawn on screen: from `anchor` along `direction` (unit) for `length` pixels, and
    // `halfWidth` pixels to either side (its widest part, the head).
    struct Arrow {
        qe::Vector2 anchor;
        qe::Vector2 direction;
        float length = 0;
        float halfWidth = 0;
    };

    // The label's centre for a label of `size` on a screen of `screen` pixels, `gap` pixels clear of
    // the arrow. Above the arrow's side if it fits, else below it, else behind the press point.
    static qe::Vector2 Centre(const Arrow& arrow, qe::Vector2 size, qe::Vector2 screen, float gap);

    // Whether a label rectangle and the arrow (grown by `gap`) overlap.
    static bool Overlaps(const qe::Rect& label, const Arrow& arrow, float gap);
};

}  // namespace qarvel
