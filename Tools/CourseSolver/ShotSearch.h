#pragma once
// Looks for shots that hole a course: a beam search over where the ball comes to rest. From each
// kept rest point it tries a coarse grid of angle x strength, then looks closer around the shots that
// ended nearest the cup, and keeps the best few distinct rest points for the next shot. A hole found
// on the way is confirmed by replaying the whole sequence on a fresh course.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/CoursePlay/SolutionFile.h"

namespace qarvel {

struct SearchSettings {
    int maxShots = kMaxSolutionShots;
    int beamWidth = 8;     // rest points kept for the next shot
    int angleStep = 5;     // degrees between coarse angles
    int strengthStep = 5;  // labels between coarse strengths (1 is always tried)
    int refineCount = 12;  // shots looked at closer from each rest point
    int refineRadius = 2;  // +- this many degrees and labels around each of them
    // Screens a solution should hole on as well (a player's screen size changes the drag in the last
    // bits); one that holes only on the shot screen is kept when nothing sturdier is found.
    std::vector<std::pair<int, int>> otherScreens = {{2400, 1080}, {1440, 1080}};
    float distinctRest = 0.4f;  // rest points closer than this count as the same (keeps the beam varied)
};

struct SearchReport {
    bool solved = false;
    std::vector<Shot> shots;                                 // confirmed on a fresh course
    bool sturdy = false;                                     // holes on the other screens too
    float closest = std::numeric_limits<float>::infinity();  // nearest rest to the cup seen
    qe::Vector2 closestAt{};
    std::vector<Shot> closestShots;
    int evaluations = 0;
    int unconfirmed = 0;  // holes in the search that a fresh replay did not repeat
    int resets = 0;       // shots that left the playing area
    int stuck = 0;        // shots after which the aim never came free
};

// Starts a fresh course on a screen of the given size.
using CourseMaker = std::function<std::unique_ptr<CoursePlay>(int screenWidth, int screenHeight)>;

SearchReport SolveCourse(int position, const SearchSettings& settings = {});
SearchReport SolveCourse(const CourseMaker& make, const SearchSettings& settings = {});

}  // namespace qarvel
