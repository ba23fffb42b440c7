// Build step: turns levels.txt into a C++ source of constant float arrays. Any entry that does not
// parse or breaks a course rule fails the build, naming the file, line, course and row.
//
//   course_compiler <levels.txt> <output.cpp>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "Assets/Courses/CourseChecker.h"
#include "Assets/Courses/LevelTextParser.h"

namespace {

// The shortest text that reads back as exactly the same float, as a C++ float literal.
std::string FloatLiteral(float v) {
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0.0f";
    std::string s(buf, end);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

std::string Generate(const std::vector<qarvel::ParsedCourse>& courses, const std::string& source) {
    std::string out;
    out += "// Generated from " + source + " by course_compiler. Do not edit; edit the text instead.\n";
    out += "#include \"Assets/Courses/LevelTable.h\"\n\nnamespace qarvel {\nnamespace {\n\n";
    for (const qarvel::ParsedCourse& c : courses) {
        out += "constexpr float kCourse" + std::to_string(c.number) + "[] = {\n";
        for (int r = 0; r < c.RowCount(); ++r) {
            out += "    ";
            for (int k = 0; k < 3; ++k) {
                out += FloatLiteral(c.cells[static_cast<size_t>(r * 3 + k)]);
                out += k < 2 ? ", " : ",\n";
            }
        }
        out += "};\n";
    }
    out += "\nconstexpr std::array<PlatformEntry, kCourseCount> kLevelTable{{\n";
    for (const qarvel::ParsedCourse& c : courses)
        out += "    {" + std::to_string(c.RowCount()) + ", kCourse" + std::to_string(c.number) + "},\n";
    out += "}};\n\n}  // namespace\n\n";
    out += "const std::array<PlatformEntry, kCourseCount>& LevelTable() { return kLevelTable; }\n\n";
    out += "}  // namespace qarvel\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: course_compiler <levels.txt> <output.cpp>\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[2];
    // A failed run leaves no table behind, so the build can never go on with a stale one.
    std::remove(output.c_str());
    std::string text;
    if (!ReadFile(input, text)) {
        std::fprintf(stderr, "%s: error: cannot read the level table\n", input.c_str());
        return 1;
    }

    const qarvel::ParsedLevelText parsed = qarvel::ParseLevelText(text, input, qarvel::kCourseCount);
    for (const std::string& e : parsed.errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (!parsed.errors.empty()) return 1;

    int problems = 0;
    for (const qarvel::ParsedCourse& c : parsed.courses) {
        const qarvel::PlatformEntry entry{c.RowCount(), c.cells.data()};
        for (const qarvel::CourseProblem& p : qarvel::CheckCourse(entry)) {
            const int line = p.row >= 0 ? c.rowLines[static_cast<size_t>(p.row)] : c.headerLine;
            std::fprintf(stderr, "%s:%d: error: course %d: %s\n", input.c_str(), line, c.number,
                         p.text.c_str());
            ++problems;
        }
    }
    if (problems > 0) return 1;

    // Write beside the target and rename, so a failed or interrupted run never leaves half a table.
    const std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Generate(parsed.courses, input.substr(input.find_last_of('/') + 1));
        if (!out.flush()) {
            std::fprintf(stderr, "%s: error: cannot write the generated table\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: error: cannot replace the generated table\n", output.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
