// Checks every course of the level table and prints a report: every broken course rule (exit status
// 1), then the layout facts of the whole set beside their targets (a missed fact is listed, since the
// game does not rely on it).
//
//   course_check                 the table compiled into the game
//   course_check <levels.txt>    a table in text form (while designing, before a rebuild)
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Courses/CourseChecker.h"
#include "Assets/Courses/LayoutFacts.h"
#include "Assets/Courses/LevelTable.h"
#include "Assets/Courses/LevelTextParser.h"

namespace {

// One course together with what a report needs to point at its source. It owns nothing: for a
// table read from text, `entry` and `lines` point into the parsed text held by main.
struct Course {
    qarvel::PlatformEntry entry;
    int headerLine;                 // 0 for the compiled-in table
    const std::vector<int>* lines;  // row lines, or null
};

// Scans from the top and returns the first row whose column 0 equals `code`, or -1 when there is
// none, so callers must test the result before using it as a row index.
int Row(const qarvel::PlatformEntry& e, float code) {
    for (int r = 0; r < e.rowCount; ++r)
        if (e.At(r, 0) == code) return r;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: course_check [levels.txt]\n");
        return 2;
    }
    std::string source = "compiled-in table";
    // Declared outside the branch that fills it because `courses` keeps pointers into it until the
    // end of main.
    qarvel::ParsedLevelText parsed;
    std::vector<Course> courses;
    if (argc == 2) {
        source = argv[1];
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", source.c_str());
            return 1;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        parsed = qarvel::ParseLevelText(ss.str(), source, qarvel::kCourseCount);
        for (const std::string& e : parsed.errors)
            std::printf("%s\n", e.c_str());
        if (!parsed.errors.empty()) return 1;
        // `c` has to be a reference: with a copy, the stored cell and line pointers would dangle
        // after each pass.
        for (const qarvel::ParsedCourse& c : parsed.courses)
            courses.push_back({{c.RowCount(), c.cells.data()}, c.headerLine, &c.rowLines});
    } else {
        for (const qarvel::PlatformEntry& e : qarvel::LevelTable())
            courses.push_back({e, 0, nullptr});
    }

    int problems = 0, badCourses = 0;
    std::vector<int> stepBacks, rightToLeft;
    for (size_t i = 0; i < courses.size(); ++i) {
        const qarvel::PlatformEntry& e = courses[i].entry;
        const std::vector<qarvel::CourseProblem> found = qarvel::CheckCourse(e);
        for (const qarvel::CourseProblem& p : found) {
            if (courses[i].lines) {
                // A negative row means the problem has no row of its own, so it is reported at the
                // course's header line.
                const int line =
                    p.row >= 0 ? (*courses[i].lines)[static_cast<size_t>(p.row)] : courses[i].headerLine;
                std::printf("%s:%d: course %zu: %s\n", source.c_str(), line, i + 1, p.text.c_str());
            } else {
                std::printf("course %zu (position %zu): %s\n", i + 1, i, p.text.c_str());
            }
        }
        problems += static_cast<int>(found.size());
        // Counts a course once however many problems it has: three problems add 3 to `problems`
        // but 1 here.
        badCourses += found.empty() ? 0 : 1;
        // Looks for a row whose column 1 is lower than in the row before. Values 0, 4, 3, 2 match
        // at row 2 (3 < 4), and the break keeps the course from being listed twice.
        for (int r = 1; r < e.rowCount; ++r) {
            if (e.At(r, 1) < e.At(r - 1, 1)) {
                stepBacks.push_back(static_cast<int>(i));
                break;
            }
        }
        const int tee = Row(e, qarvel::kTeeCode), cup = Row(e, qarvel::kCupBottomCode);
        // Both rows must exist before they are indexed; equal values in column 1 do not count.
        if (tee >= 0 && cup >= 0 && e.At(tee, 1) > e.At(cup, 1)) rightToLeft.push_back(static_cast<int>(i));
    }

    std::printf("\n%s: %zu courses, %d with problems, %d problems\n", source.c_str(), courses.size(),
                badCourses, problems);
    std::vector<qarvel::PlatformEntry> table;
    for (const Course& c : courses)
        table.push_back(c.entry);
    const std::vector<qarvel::LayoutFact> facts = qarvel::MeasureLayoutFacts(table);
    // Points into `facts`, which is const and so never reallocates under these pointers.
    std::vector<const qarvel::LayoutFact*> missed;
    std::printf("\nlayout facts (measured | target):\n");
    for (const qarvel::LayoutFact& f : facts) {
        std::printf("  %-4s %s: %s | %s\n", f.met ? "ok" : "MISS", f.name.c_str(), f.measured.c_str(),
                    f.target.c_str());
        if (!f.met) missed.push_back(&f);
    }
    std::printf("layout facts missed: %zu of %zu", missed.size(), facts.size());
    // The first name follows a colon and later ones a semicolon, as in "2 of 9: a; b". With
    // nothing missed the body never runs, so front() is not called on an empty vector.
    for (const qarvel::LayoutFact* f : missed)
        std::printf("%s %s", f == missed.front() ? ":" : ";", f->name.c_str());
    std::printf("\n\nstep-back positions (%zu):", stepBacks.size());
    for (int p : stepBacks)
        std::printf(" %d", p);
    std::printf("\nright-to-left positions (%zu):", rightToLeft.size());
    for (int p : rightToLeft)
        std::printf(" %d", p);
    std::printf("\n");
    // Only broken rules decide the status; the two position lists are informational.
    return problems == 0 ? 0 : 1;
}
