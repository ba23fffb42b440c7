/*
 * Measures shots by where the finger lets go on the screen, groups rest points, compares
 * neighbouring grid cells and turns routes into text and back. The functions keep no state between
 * calls. FingerPoint is the common measure: FingerDistance subtracts two of its results, and
 * MiddleOfPatch judges shots by that distance alone. AlikeNeighbours reads group numbers already
 * stored in the cells, so these must be filled in first.
 */
#include "Tools/CourseSolver/RouteBook.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace qarvel {

namespace {
// The width of course the camera shows, whatever the screen.
constexpr float kViewWidth = 16.7f;
}  // namespace

qe::Vector2 SlipAt(int radius, int direction) {
    // The float product comes before the division, so no fraction is lost: direction 4 of 16 gives
    // a quarter turn, about (0, radius).
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(direction) / kSlipDirections;
    return {static_cast<float>(radius) * std::cos(a), static_cast<float>(radius) * std::sin(a)};
}

qe::Vector2 FingerPoint(Shot shot, int screenWidth) {
    const float a = static_cast<float>(NormalAngle(shot.angle)) * std::numbers::pi_v<float> / 180.0f;
    // Course units become pixels here: on a screen 1670 wide, one unit is 100 pixels.
    const float length = ArrowLengthFor(shot.strength) * static_cast<float>(screenWidth) / kViewWidth;
    // The finger pulls back against the shot, so angle 0 ends at (-length, 0).
    return {-std::cos(a) * length, -std::sin(a) * length};
}

double FingerDistance(Shot a, Shot b, int screenWidth) {
    return (FingerPoint(a, screenWidth) - FingerPoint(b, screenWidth)).Magnitude();
}

std::vector<int> GroupRests(const std::vector<qe::Vector2>& points, float radius) {
    std::vector<int> group(points.size(), -1);
    std::vector<qe::Vector2> firsts;
    for (size_t i = 0; i < points.size(); ++i) {
        // Only a group's first point counts, so groups don't chain and input order matters: with
        // radius 1, points at x = 0, 0.9 and 1.8 get groups 0, 0 and 1.
        for (size_t g = 0; g < firsts.size() && group[i] < 0; ++g)
            if ((points[i] - firsts[g]).Magnitude() <= radius) group[i] = static_cast<int>(g);
        if (group[i] < 0) {
            group[i] = static_cast<int>(firsts.size());
            firsts.push_back(points[i]);
        }
    }
    return group;
}

int AlikeNeighbours(const ShotGrid& grid, int a, int s) {
    const GridCell& c = grid.At(a, s);
    if (c.end != ShotEnd::Holed && c.end != ShotEnd::Rested) return 0;
    int alike = 0;
    for (int da = -1; da <= 1; ++da)
        for (int ds = -1; ds <= 1; ++ds) {
            const int na = a + da, ns = s + ds;
            if ((da == 0 && ds == 0) || na < 0 || ns < 0 || na >= grid.angles || ns >= grid.strengths)
                continue;
            const GridCell& n = grid.At(na, ns);
            // Holed cells are matched by their end alone, as they carry no group.
            alike += n.end == c.end && (c.end == ShotEnd::Holed || n.group == c.group);
        }
    return alike;
}

PatchMiddle MiddleOfPatch(const std::vector<std::pair<Shot, bool>>& tried, Shot centre, int window,
                          int screenWidth) {
    PatchMiddle best;
    for (const auto& [s, hit] : tried) {
        if (!hit) continue;
        double room = 1e9;
        for (const auto& [o, otherHit] : tried)
            if (!otherHit) room = std::min(room, FingerDistance(s, o, screenWidth));
        // The nearest edge of the window in each direction, one step beyond what was tried.
        for (const Shot edge :
             {Shot{centre.strength + window + 1, s.angle}, Shot{centre.strength - window - 1, s.angle},
              Shot{s.strength, centre.angle + window + 1}, Shot{s.strength, centre.angle - window - 1}})
            if (edge.strength >= kMinStrength && edge.strength <= kMaxStrength)
                room = std::min(room, FingerDistance(s, edge, screenWidth));
        // Strictly greater, so the earliest shot in `tried` wins a tie.
        if (room > best.room) best = {s, room};
    }
    return best;
}

bool MoreTolerant(const RoutePart& a, const RoutePart& b) {
    // An unholed route's -1 sorts behind every measured tolerance.
    if (a.tolerance != b.tolerance) return a.tolerance > b.tolerance;
    return a.shots.size() < b.shots.size();
}

std::string EncodeParts(const std::vector<RoutePart>& parts) {
    std::ostringstream out;
    // One part of tolerance 12 with shots 30 at 45 and 5 at 90 reads "1 12 2 30 45 5 90".
    out << parts.size();
    for (const RoutePart& p : parts) {
        out << ' ' << p.tolerance << ' ' << p.shots.size();
        for (const Shot& s : p.shots)
            out << ' ' << s.strength << ' ' << s.angle;
    }
    return out.str();
}

bool DecodeParts(const std::string& line, std::vector<RoutePart>& parts) {
    std::istringstream in(line);
    size_t n = 0;
    // The count is checked before it sizes the vector, so a garbled line can't ask for a huge
    // allocation.
    if (!(in >> n) || n > 10000) return false;
    std::vector<RoutePart> out(n);
    for (RoutePart& p : out) {
        size_t shots = 0;
        if (!(in >> p.tolerance >> shots) || shots > 16) return false;
        p.shots.resize(shots);
        for (Shot& s : p.shots)
            if (!(in >> s.strength >> s.angle)) return false;
    }
    std::string extra;
    if (in >> extra) return false;
    // Reached only once the whole line has parsed; on failure the caller's `parts` stays as it
    // was.
    parts = std::move(out);
    return true;
}

}  // namespace qarvel
