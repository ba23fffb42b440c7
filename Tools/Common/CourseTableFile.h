#pragma once
// The course table a design tool works on: the compiled-in one, or one read from a levels.txt.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Assets/Courses/LevelTextParser.h"

namespace qarvel {

struct CourseTableFile {
    ParsedLevelText parsed;  // owns the rows of a table read from text; entries point into it
    std::vector<PlatformEntry> entries;
};

// Fills `table` from `levelsPath`, or from the compiled-in table when the path is empty. False when
// the file cannot be read or is not a valid table; its errors go to stderr.
inline bool LoadCourseTable(const std::string& levelsPath, CourseTableFile& table) {
    table.entries.assign(LevelTable().begin(), LevelTable().end());
    if (levelsPath.empty()) return true;
    std::ifstream in(levelsPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    table.parsed = ParseLevelText(ss.str(), levelsPath, kCourseCount);
    for (const std::string& e : table.parsed.errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (!in || !table.parsed.errors.empty()) return false;
    for (size_t i = 0; i < table.parsed.courses.size(); ++i)
        table.entries[i] = {table.parsed.courses[i].RowCount(), table.parsed.courses[i].cells.data()};
    return true;
}

}  // namespace qarvel
