// Runs the build step itself on copies of the real table, broken in one place each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string,
// which SetUp checks for.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the text is on file before the
// compiler is started.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const std::string& path) {
    return static_cast<bool>(std::ifstream(path));
}

// A newline at the very end adds no empty line. Join puts one after each line again, so line
// numbers stay the same between the two.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

// 1-based line of a course's header.
int HeaderLine(const std::vector<std::string>& lines, int course) {
    const std::string header = "course " + std::to_string(course);
    // The character after the number must be a space or the line's end; otherwise "course 1" would
    // also match "course 10" and "course 100".
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, header.size(), header) == 0 &&
            (lines[i].size() == header.size() || lines[i][header.size()] == ' '))
            return static_cast<int>(i) + 1;
    return -1;
}

// 1-based line of a course's row (0-based).
int LineOfRow(const std::vector<std::string>& lines, int course, int row) {
    int seen = -1;
    // The header's 1-based number is also the 0-based index of the line after it, so the search
    // begins at the first possible row. Blank lines and those starting with # are not counted.
    // Without a header, -1 becomes a huge index and the loop does not run. The row must exist in
    // the course, as the count does not stop at the next header.
    for (size_t k = static_cast<size_t>(HeaderLine(lines, course)); k < lines.size(); ++k) {
        if (lines[k].empty() || lines[k][0] == '#') continue;
        if (++seen == row) return static_cast<int>(k) + 1;
    }
    return -1;
}

// The status is what std::system returned, so tests compare it with 0 and don't read it as an exit
// code.
struct CompileRun {
    int status;
    std::string output;
};

CompileRun Compile(const std::string& input, const std::string& output) {
    const std::string log = output + ".log";
    // The paths are quoted because a folder may contain spaces. Errors are sent to the same log as
    // normal output, and the redirection to the file has to come first for that to work.
    const std::string cmd = std::string("\"") + QARVEL_COURSE_COMPILER + "\" \"" + input + "\" \"" + output +
                            "\" > \"" + log + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    return {status, Read(log)};
}

class CourseCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        original = Read(QARVEL_LEVELS_TXT);
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // table.
        ASSERT_FALSE(original.empty());
        lines = Lines(original);
        // One set of files per test and per process: ctest runs the tests of this file side by side,
        // and other builds on the same machine may run them at the same time in the same folder.
        const std::string base = ::testing::TempDir() + "levels_" + std::to_string(getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        input = base + ".txt";
        output = base + ".cpp";
    }
    std::string original, input, output;
    std::vector<std::string> lines;
};

TEST_F(CourseCompiler, TurnsTheRealTableIntoSource) {
    Write(input, original);
    const CompileRun run = Compile(input, output);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string source = Read(output);
    // Finding the last course's array shows that the table was turned into source right to its
    // end, and the tee row below shows how numbers are written out.
    EXPECT_NE(source.find("constexpr float kCourse200[]"), std::string::npos);
    EXPECT_NE(source.find("LevelTable()"), std::string::npos);
    EXPECT_NE(source.find("111.0f, -7.0f, 0.0f,"), std::string::npos);
}

TEST_F(CourseCompiler, FailsTheBuildNamingFileLineCourseAndRow) {
    struct Case {
        const char* name;
        int course, row;          // where the fault is put
        std::string replacement;  // the new text of that row's line
        bool atHeader;            // a fault of the whole entry is reported at its header line
        std::string expected;     // the message after "file:line: error: "
    };
    // Each fault replaces one line, and the course numbers are spread over the table so that line
    // counting is tested far from its start too. Faults in a single row are reported at that row;
    // the second tee concerns the whole course and is reported at its header.
    const Case cases[] = {
        {"a row with two columns", 7, 2, "0 1", false, "course 7, row 2: expected 3 columns"},
        {"a number that does not parse", 150, 4, "0 1,5 2", false, "course 150, row 4: x \"1,5\""},
        {"an unknown marker code", 42, 0, "444 -7 0", false, "course 42, row 0: code 444"},
        {"a second tee", 1, 7, "111 1 0", true, "course 1: expected exactly one tee"},
        {"a broken cup", 1, 2, "0 -0.17 -0.3", false, "course 1: row 2 (0, -0.17, -0.3): the cup shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> broken = lines;
        // Looked up in the unbroken lines. The replacement is a single line as well, so the same
        // number holds in the broken copy.
        const int line = LineOfRow(lines, c.course, c.row);
        ASSERT_GT(line, 0);
        broken[static_cast<size_t>(line - 1)] = c.replacement;
        Write(input, Join(broken));
        // An old output file is put there first, so its absence afterwards proves that the failed
        // run removed it and did not merely write nothing.
        Write(output, "stale");
        const CompileRun run = Compile(input, output);
        EXPECT_NE(run.status, 0);
        const int reported = c.atHeader ? HeaderLine(lines, c.course) : line;
        // The message has the usual compiler form of file, line and error, and the whole start is
        // compared, so a right text at a wrong line fails.
        const std::string want = input + ":" + std::to_string(reported) + ": error: " + c.expected;
        EXPECT_NE(run.output.find(want), std::string::npos) << "wanted: " << want << "\ngot:\n" << run.output;
        EXPECT_FALSE(Exists(output)) << "a failed run must not leave a table behind";
    }
}

TEST_F(CourseCompiler, FailsTheBuildWhenACourseIsMissing) {
    std::vector<std::string> cut;
    for (const std::string& l : lines) {
        // The ten characters of "course 200" mark the last header. Everything from there on is
        // dropped, which leaves 199 complete courses: each one is valid and just the total is
        // wrong.
        if (l.compare(0, 10, "course 200") == 0) break;
        cut.push_back(l);
    }
    Write(input, Join(cut));
    const CompileRun run = Compile(input, output);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("the table has 199 courses, expected 200"), std::string::npos) << run.output;
    EXPECT_FALSE(Exists(output));
}

}  // namespace
