#pragma once
// Reads the level table's text form (levels.txt). The format:
//
//   # a comment runs from '#' to the end of the line; blank lines are ignored
//   course 1          starts the entry of course 1 (position 0); courses come in order 1..200
//   111 -7 0          one row per line: marker code, x, y
//
// Codes are 0 (surface), 111 (tee), 222 (cup bottom), 333 (flag point). Numbers are plain decimals
// such as -7, 0.17 or -2.44: no exponents, no signs other than a leading minus.
#include <string>
#include <string_view>
#include <vector>

namespace qarvel {

struct ParsedCourse {
    int number = 0;             // as shown to the player, 1..200
    int headerLine = 0;         // 1-based line of its "course" header
    std::vector<float> cells;   // row-major, 3 per row
    std::vector<int> rowLines;  // 1-based line of each row
    int RowCount() const { return static_cast<int>(rowLines.size()); }
};

struct ParsedLevelText {
    std::vector<ParsedCourse> courses;
    // "file:line: error: course N, row R: ..." lines; empty when the text is a valid table.
    std::vector<std::string> errors;
};

// expectedCourses is 200 for the game's table; tests may ask for fewer.
ParsedLevelText ParseLevelText(std::string_view text, std::string_view fileName, int expectedCourses);

}  // namespace qarvel
