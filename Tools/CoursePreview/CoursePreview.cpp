// Draws courses into PNG pictures for a quick look at the design.
//
//   course_preview <course> <out.png>                one course (numbered as the player sees it, 1..200)
//   course_preview <first> <last> <out.png>          a contact sheet of courses first..last
//   ... --levels <levels.txt>                        draw a table in text form instead of the compiled one
//   ... --columns <n>                                lay a sheet out in n columns (default 4)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Tools/Common/CourseTableFile.h"
#include "Tools/Common/PngFile.h"
#include "Tools/CoursePreview/CoursePainter.h"

namespace {

// Accepts a number only if it uses up the whole string and lies in 1..kCourseCount, so "12x" and
// an empty string fail. A value too large for long comes back as the largest long and fails the
// range test. On failure `out` is left as it was.
bool ParseNumber(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0' || v < 1 || v > qarvel::kCourseCount) return false;
    out = static_cast<int>(v);
    return true;
}

// Compares the x of tee and cup; a missing row counts as x 0.
bool RightToLeft(const qarvel::PlatformEntry& e) {
    float tee = 0, cup = 0;
    for (int r = 0; r < e.rowCount; ++r) {
        if (e.At(r, 0) == qarvel::kTeeCode) tee = e.At(r, 1);
        if (e.At(r, 0) == qarvel::kCupBottomCode) cup = e.At(r, 1);
    }
    return tee > cup;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string levelsPath;
    int columns = 0;
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--levels" || args[i] == "--columns") {
            if (args[i] == "--levels")
                levelsPath = args[i + 1];
            else
                columns = std::clamp(std::atoi(args[i + 1].c_str()), 1, 10);
            // After the option and its value are removed, the next argument has moved to index i,
            // so i must not advance here. What remains are the positional arguments, wherever the
            // options stood.
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        } else {
            ++i;
        }
    }
    int first = 0, last = 0;
    std::string out;
    if (args.size() == 2 && ParseNumber(args[0], first)) {
        last = first;
        out = args[1];
    } else if (args.size() == 3 && ParseNumber(args[0], first) && ParseNumber(args[1], last) &&
               first <= last) {
        out = args[2];
    } else {
        std::fprintf(
            stderr,
            "usage: course_preview <course> <out.png>\n"
            "       course_preview <first> <last> <out.png>\n"
            "       (add --levels <levels.txt> to draw a text table, --columns <n> to lay out a sheet)\n");
        return 2;
    }

    qarvel::CourseTableFile table;
    if (!qarvel::LoadCourseTable(levelsPath, table)) return 1;
    const std::vector<qarvel::PlatformEntry>& entries = table.entries;

    const int count = last - first + 1;
    // Zero means that no --columns was given, since a given value is clamped to at least 1, even
    // when it is not a number.
    if (columns == 0) columns = count == 1 ? 1 : std::min(count, 4);
    columns = std::min(columns, count);
    // Rounds up so that a partly filled last row gets its space: 10 courses in 4 columns need (10
    // + 3) / 4 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float scale = count == 1 ? 60.0f : (columns > 4 ? 14.0f : 20.0f);
    // The 4 extra pixels are a margin of 2 on each side of the panel, matching the + 2 in the
    // panel position below. At scale 20 a cell is 444 x 244.
    const int cellW = static_cast<int>(qarvel::kPreviewWidthUnits * scale) + 4;
    const int cellH = static_cast<int>(qarvel::kPreviewHeightUnits * scale) + 4;
    qe::Image image;
    image.Resize(columns * cellW, rows * cellH);
    for (int i = 0; i < count; ++i) {
        const int number = first + i;
        const qarvel::PlatformEntry& e = entries[static_cast<size_t>(number - 1)];
        // The "<" marks a course played from right to left. Text added here needs glyphs in the
        // painter's small font, or it shows as blanks.
        std::string label = std::to_string(number) + (RightToLeft(e) ? " <" : "");
        qarvel::PaintCourse(image, e,
                            {(i % columns) * cellW + 2, (i / columns) * cellH + 2, scale, label,
                             qarvel::WaterBasinAt(number - 1)});
    }
    // The picture is written once, after the last panel, so a failure here loses the whole sheet
    // and ends with status 1; wrong arguments end with 2.
    if (!qarvel::SavePng(image, out)) {
        std::fprintf(stderr, "%s: cannot write: %s\n", out.c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}
