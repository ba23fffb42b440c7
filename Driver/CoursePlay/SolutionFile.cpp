/*
 * Turns the text of reference solutions into a map by course position and back again. Reading goes
 * line by line: the comment is cut off, the rest is split at the colon and its shots are checked,
 * and a bad line adds an error without stopping the others. The formatter writes the same shape,
 * under a header of comment lines that the parser skips.
 */
#include "Driver/CoursePlay/SolutionFile.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include "Assets/Courses/LevelTable.h"

namespace qarvel {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    // A line of blanks only gives an empty view, which the parser skips.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A whole decimal number and nothing else.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // is refused. A minus sign is accepted, which is why the ranges are checked afterwards.
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Returns an error message, or "" when the line held a solution.
std::string ParseLine(std::string_view line, CourseSolution& out) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return "expected '<position>: <shots>'";
    if (!ParseInt(Trim(line.substr(0, colon)), out.position)) return "position is not a whole number";
    if (out.position < 0 || out.position >= kCourseCount) return "position outside 0..199";
    std::istringstream words{std::string(line.substr(colon + 1))};
    std::string word;
    while (words >> word) {
        const auto at = word.find('@');
        Shot shot;
        // For "64@37" the sign is at index 2, giving 64 and 37. A blank inside a shot splits it
        // into two words, so "64 @37" is refused at "64".
        if (at == std::string::npos || !ParseInt(std::string_view(word).substr(0, at), shot.strength) ||
            !ParseInt(std::string_view(word).substr(at + 1), shot.angle))
            return "shot '" + word + "' is not <strength>@<angle>";
        if (shot.strength < kMinStrength || shot.strength > kMaxStrength) return "strength outside 1..100";
        if (shot.angle < 0 || shot.angle > 359) return "angle outside 0..359";
        out.shots.push_back(shot);
    }
    if (out.shots.empty()) return "no shots";
    if (out.shots.size() > static_cast<size_t>(kMaxSolutionShots)) return "more than 4 shots";
    return {};
}

}  // namespace

SolutionParse ParseSolutions(const std::string& text) {
    SolutionParse result;
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string_view line = raw;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        CourseSolution solution;
        std::string error = ParseLine(line, solution);
        // Only good lines are in the map, so the first good line for a position wins and a later
        // one is reported.
        if (error.empty() && result.byPosition.count(solution.position))
            error = "position " + std::to_string(solution.position) + " given twice";
        if (!error.empty()) {
            result.errors.push_back("line " + std::to_string(lineNo) + ": " + error);
            continue;
        }
        result.byPosition.emplace(solution.position, std::move(solution));
    }
    return result;
}

std::string FormatShots(const std::vector<Shot>& shots) {
    std::string out;
    for (const Shot& s : shots) {
        if (!out.empty()) out += ' ';
        // The angle is normalised, so -90 is written as 270, within the range the parser accepts;
        // the strength is written as it is.
        out += std::to_string(s.strength) + "@" + std::to_string(NormalAngle(s.angle));
    }
    return out;
}

std::string FormatSolutions(const std::map<int, CourseSolution>& solutions) {
    std::string out =
        "# Reference solutions: shots that hole each course in the headless game, written by course_solver\n"
        "# and replayed by the solutions test.\n"
        "#   <position>: <strength>@<angle> ...\n"
        "# position: course position 0..199 (the player's course number is position + 1).\n"
        "# strength: the strength label 1..100; angle: where the arrow points, whole degrees (0 right,\n"
        "# 90 up). Each shot is pulled back from the middle of a 1920x1080 screen once the aim is free.\n";
    for (const auto& [position, solution] : solutions)
        out += std::to_string(position) + ": " + FormatShots(solution.shots) + "\n";
    return out;
}

}  // namespace qarvel
