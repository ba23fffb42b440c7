#pragma once
// The bookkeeping of the tolerant route search, apart from the game: the slips tried, where shots
// on a grid came to rest and which of them rest together, the middle of a holing patch, and routes
// with the tolerance measured for them, as they travel between the copies of the game.
#include <string>
#include <utility>
#include <vector>

#include "Driver/CoursePlay/CoursePlay.h"
#include "Engine/Core/MathTypes.h"

namespace qarvel {

// The directions a slip of the release point is tried in.
inline constexpr int kSlipDirections = 16;

// The slip of `radius` pixels in direction `direction` (0 along +x, counter-clockwise, of
// kSlipDirections around the circle).
qe::Vector2 SlipAt(int radius, int direction);

// Where the finger lets go for a shot, in pixels of a screen `screenWidth` wide (the camera always
// shows 16.7 units across), from the point where it pressed.
qe::Vector2 FingerPoint(Shot shot, int screenWidth);
double FingerDistance(Shot a, Shot b, int screenWidth);

// Rest points in groups: a point joins the first group whose first point lies within `radius`,
// or starts the next group. Returns the group of every point (0, 1, ... in order of appearance).
std::vector<int> GroupRests(const std::vector<qe::Vector2>& points, float radius);

// Shots tried on a grid from one point: rows of angles, columns of strengths.
struct GridCell {
    Shot shot;
    ShotEnd end = ShotEnd::Stuck;
    qe::Vector2 ball{};
    float nearest = 0;  // the ball's closest pass by the cup
    int group = -1;     // the rest point's group (rested shots only)
};

struct ShotGrid {
    int angles = 0, strengths = 0;
    std::vector<GridCell> cells;  // angle-major
    GridCell& At(int a, int s) { return cells[static_cast<size_t>(a * strengths + s)]; }
    const GridCell& At(int a, int s) const { return cells[static_cast<size_t>(a * strengths + s)]; }
};

// Of a cell's eight neighbours on the grid, how many ended alike: holed when it holed, rested in
// its group when it rested; 0 for any other end.
int AlikeNeighbours(const ShotGrid& grid, int a, int s);

// Shots tried around a holing one, whole degree by whole label: the holing shot farthest on the
// screen from any that missed, and that distance in pixels (the window's edge counts as a miss, as
// nothing is known beyond it: `window` labels and degrees either side of `centre`).
struct PatchMiddle {
    Shot shot;
    double room = -1;  // -1: nothing in the window holed
};
PatchMiddle MiddleOfPatch(const std::vector<std::pair<Shot, bool>>& tried, Shot centre, int window,
                          int screenWidth);

// A route from some point of the course on, with the tolerance measured for it from there
// (pixels; -1: it does not hole).
struct RoutePart {
    std::vector<Shot> shots;
    int tolerance = -1;
    bool operator==(const RoutePart&) const = default;
};

// The more tolerant first; at equal tolerance, the fewer strokes.
bool MoreTolerant(const RoutePart& a, const RoutePart& b);

// The parts as one line of text and back (the copies of the game report them that way); false for
// a line that is not one.
std::string EncodeParts(const std::vector<RoutePart>& parts);
bool DecodeParts(const std::string& line, std::vector<RoutePart>& parts);

}  // namespace qarvel
