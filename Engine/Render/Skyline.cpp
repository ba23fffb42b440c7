/*
 * Cuts a stretch of x into equal bins and keeps in each the highest y a polyline reaches over it.
 * A query takes the maximum of the bins it touches, so it rounds out to whole bins and can answer
 * with a height found just beside the stretch asked for.
 */
#include "Engine/Render/Skyline.h"

#include <algorithm>
#include <cmath>

namespace qe {

Skyline::Skyline(const std::vector<Vector2>& line, float xMin, float xMax, float binWidth) {
    // Negated comparisons also catch NaN, which leaves the skyline empty so that Top answers
    // kNone.
    if (!(binWidth > 0) || !(xMax > xMin) || line.empty()) return;
    origin = xMin;
    width = binWidth;
    // Rounded up to keep a partial last bin: a range of 10 in bins of 4 gives 3.
    tops.assign(static_cast<size_t>(std::ceil((xMax - xMin) / binWidth)), kNone);
    const int last = static_cast<int>(tops.size()) - 1;
    auto binOf = [&](float x) { return static_cast<int>(std::floor((x - origin) / width)); };
    auto raise = [&](int bin, float y) {
        if (bin >= 0 && bin <= last)
            tops[static_cast<size_t>(bin)] = std::max(tops[static_cast<size_t>(bin)], y);
    };
    if (line.size() == 1) raise(binOf(line[0].x), line[0].y);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vector2 a = line[i], b = line[i + 1];
        if (a.x > b.x) std::swap(a, b);
        const int first = std::max(binOf(a.x), 0), end = std::min(binOf(b.x), last);
        for (int bin = first; bin <= end; ++bin) {
            // The segment is straight: its highest point over a bin is at one end of the part inside it.
            const float x0 = std::max(a.x, origin + width * static_cast<float>(bin));
            const float x1 = std::min(b.x, origin + width * static_cast<float>(bin + 1));
            auto yAt = [&](float x) {
                // A vertical segment has no run to divide by, so its higher end counts.
                return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y);
            };
            raise(bin, std::max(yAt(x0), yAt(x1)));
        }
    }
}

float Skyline::Top(float x0, float x1) const {
    if (tops.empty()) return kNone;
    if (x1 < x0) std::swap(x0, x1);
    const int last = static_cast<int>(tops.size()) - 1;
    const int first = std::max(static_cast<int>(std::floor((x0 - origin) / width)), 0);
    // A stretch wholly beyond the bins leaves end below first, so the loop is skipped and kNone
    // comes back.
    const int end = std::min(static_cast<int>(std::floor((x1 - origin) / width)), last);
    float top = kNone;
    for (int bin = first; bin <= end; ++bin)
        top = std::max(top, tops[static_cast<size_t>(bin)]);
    return top;
}

}  // namespace qe
