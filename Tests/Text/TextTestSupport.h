#pragma once
// Helpers shared by the text tests: one font library for the whole run, the game's reversal of
// right-to-left captions, and ink measurements of rendered pictures.
#include <algorithm>
#include <string>

#include "Engine/Core/Image.h"
#include "Engine/UI/Text/FontLibrary.h"
#include "Engine/UI/Text/Unicode.h"

namespace qarvel_text_tests {

// Opening fonts is slow under the sanitizers, so every test shares one library.
inline qe::FontLibrary& SharedFonts() {
    static qe::FontLibrary fonts;
    return fonts;
}

// What the game does to Arabic and Hebrew captions before display: reverse the characters. The
// captions are all in the Basic Multilingual Plane, where UTF-16 units and characters coincide.
inline std::string ReversedForDisplay(const std::string& utf8) {
    std::u32string text = qe::text::DecodeUtf8(utf8);
    return qe::text::EncodeUtf8(std::u32string(text.rbegin(), text.rend()));
}

struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when there is no ink
    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Bounding box of the pixels with alpha above the threshold, within rows [rowBegin, rowEnd).
inline InkBox FindInk(const qe::Image& image, int threshold = 0, int rowBegin = 0, int rowEnd = -1) {
    if (rowEnd < 0) rowEnd = image.height;
    InkBox box{image.width, image.height, -1, -1};
    for (int y = rowBegin; y < rowEnd; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] <= threshold) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

inline int InkPixels(const qe::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.At(x, y)[3] != 0;
    return count;
}

}  // namespace qarvel_text_tests
