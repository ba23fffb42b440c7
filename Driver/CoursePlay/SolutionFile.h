#pragma once
// The stored reference solutions: for each course position, the shots that hole the ball in the
// headless game, as a player would make them.
//
// Text format, one course per line; '#' starts a comment, blank lines are ignored:
//     <position>: <strength>@<angle> [<strength>@<angle> ...]
// position: the course position 0..199 (the player's course number is position + 1)
// strength: the strength label 1..100; angle: where the arrow points, whole degrees 0..359
// (0 to the right, 90 straight up). One to four shots; each position at most once.
// Example: "12: 64@37 20@180".
#include <map>
#include <string>
#include <vector>

#include "Driver/CoursePlay/CoursePlay.h"

namespace qarvel {

inline constexpr int kMaxSolutionShots = 4;

struct CourseSolution {
    int position = 0;
    std::vector<Shot> shots;
};

struct SolutionParse {
    std::map<int, CourseSolution> byPosition;
    std::vector<std::string> errors;  // "line N: what is wrong"; a bad line is left out
};

SolutionParse ParseSolutions(const std::string& text);
// The file's text: a header that documents the format, then one line per course in position order.
std::string FormatSolutions(const std::map<int, CourseSolution>& solutions);
std::string FormatShots(const std::vector<Shot>& shots);

}  // namespace qarvel
