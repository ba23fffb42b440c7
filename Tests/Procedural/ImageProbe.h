#pragma once
// Measurements on pictures shared by the procedural-art tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Engine/Core/Image.h"

namespace qe::Procedural::Probe {

inline int Alpha(const Image& image, int x, int y) {
    return image.At(x, y)[3];
}

struct InkBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; x1 < x0 when there is no ink
    bool Empty() const { return x1 < x0; }
    float CentreX() const { return (x0 + x1 + 1) * 0.5f; }
    float CentreY() const { return (y0 + y1 + 1) * 0.5f; }
};

// Bounds of the pixels whose alpha exceeds the threshold.
inline InkBox BoundsOfInk(const Image& image, int threshold = 127) {
    InkBox b{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (Alpha(image, x, y) <= threshold) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

// Sum of alpha in units of whole pixels: the covered area.
inline double InkArea(const Image& image) {
    double sum = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        sum += image.pixels[i];
    return sum / 255.0;
}

struct Point {
    double x = 0, y = 0;
};
inline Point InkCentroid(const Image& image) {
    double sx = 0, sy = 0, sa = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double a = Alpha(image, x, y);
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            sa += a;
        }
    }
    return sa > 0 ? Point{sx / sa, sy / sa} : Point{};
}

inline int CountPartialAlpha(const Image& image) {
    int n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        n += image.pixels[i] > 0 && image.pixels[i] < 255;
    return n;
}

// Mean absolute difference over R, G, B, A between column a and column b (or rows when byRows).
inline double LineDifference(const Image& image, int a, int b, bool byRows) {
    const int n = byRows ? image.width : image.height;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = byRows ? image.At(i, a) : image.At(a, i);
        const std::uint8_t* q = byRows ? image.At(i, b) : image.At(b, i);
        for (int c = 0; c < 4; ++c)
            sum += std::abs(int{p[c]} - int{q[c]});
    }
    return sum / (n * 4.0);
}

// How the wrap-around seam compares with ordinary neighbours: the difference between the last and the
// first column (row) divided by the mean difference of neighbouring columns (rows) inside the picture.
// About 1 for a seamless tile; several times more where the pattern breaks at the edge.
inline double SeamRatio(const Image& image, bool byRows) {
    const int n = byRows ? image.height : image.width;
    double inside = 0;
    for (int i = 0; i + 1 < n; ++i)
        inside += LineDifference(image, i, i + 1, byRows);
    inside /= (n - 1);
    const double seam = LineDifference(image, n - 1, 0, byRows);
    return seam / std::max(inside, 1e-3);
}

}  // namespace qe::Procedural::Probe
