#pragma once
// Routes that forgive a player's hand, measured and searched in the headless game.
//
// A route's tolerance: the largest slip r (whole pixels, up to a cap) of the release point such
// that every stroke, slipped by any radius up to r in any of kSlipDirections directions while the
// others are played as planned, still holes within the route's stroke count.
//
// Every try runs in a copy of the process taken from the game at the point it starts from (the
// tee, or the rest point after the planned strokes before it), so it ends exactly as on a fresh
// course played up to there, without loading or replaying anything.
//
// The search, from a rest point with n strokes left: a grid of shots over the half towards the cup;
// the holing patches, each refined to its middle, are finishes (their tolerance measured there);
// with strokes to spare and no finish at the goal yet, lay-ups: shots whose grid neighbours come to
// rest at the same spot (a hollow, the foot of a wall), the ones whose slipped shots rest closest
// together first, each followed in a copy of the game that played it by the same search with n - 1
// strokes (all lay-ups with two strokes first, then with three). A lay-up's own tolerance is measured only
// against the finishes found after it, and only up to theirs (a route is as tolerant as its worst stroke).
#include <vector>

#include "Driver/CoursePlay/CoursePlay.h"
#include "Tools/CourseSolver/RouteBook.h"

namespace qarvel {

struct RouteSearchSettings {
    int maxStrokes = 1;
    // The search ends once a route tolerates this (pixels); routes of more strokes are looked for
    // only while none does. A goal at maxPx looks for the most tolerant route.
    int goal = 2;
    int maxPx = 10;  // tolerances are measured up to this
    int screenWidth = 1600, screenHeight = 720;
    int angleStep = 6, strengthStep = 6;
    int arc = 180;            // degrees of the grid, centred on level towards the cup
    int nearAngle = -1;       // first stroke only: 60 degrees around this direction instead
    int patches = 3;          // holing patches refined from each rest point
    int layups = 3;           // lay-ups followed from each rest point
    float restGroup = 0.05f;  // rest points closer than this (units) are one spot
    bool trace = false;       // tell on stderr what the search sees at every rest point
};

// The tolerance of `route` on a fresh course (-1 when it does not hole as planned).
int RouteTolerance(int position, const std::vector<Shot>& route, const RouteSearchSettings& settings);

// The most tolerant route found (empty with tolerance -1 when none holes).
RoutePart SearchRoute(int position, const RouteSearchSettings& settings);

// One shot played in a copy of the game as it is now (`play` itself is left as it was): how it
// ended and where the ball is then.
ShotOutcome PlayInCopy(CoursePlay& play, Shot shot, qe::Vector2 slip = {});

// Frames the game ran in this process and in every copy it waited for.
long FramesSimulated();

}  // namespace qarvel
