#pragma once
// The course tools' position arguments: "N" or "FIRST-LAST", 0-based table positions.
#include <cstdio>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"

namespace qarvel {

// Appends the positions of `arg` to `out`; false (nothing appended) for anything else or outside the table.
inline bool ParseRange(const std::string& arg, std::vector<int>& out) {
    int first = 0, last = 0;
    char dash = 0, extra = 0;
    const int n = std::sscanf(arg.c_str(), "%d%c%d%c", &first, &dash, &last, &extra);
    if (n == 1)
        last = first;
    else if (n != 3 || dash != '-')
        return false;
    if (first < 0 || last >= kCourseCount || first > last) return false;
    for (int p = first; p <= last; ++p)
        out.push_back(p);
    return true;
}

}  // namespace qarvel
