/*
 * Turns the text form of the course table into ParsedCourse entries plus a list of error messages.
 * ParseLevelText walks the text line by line: a header opens a new course, and a following row is
 * appended to the newest one, with the small helpers splitting words and checking numbers. Errors
 * do not stop the walk; a placeholder number or row keeps the numbering going, so one run can
 * report several mistakes. The courses are therefore fit for use only when errors is empty.
 */
#include "Assets/Courses/LevelTextParser.h"

#include <charconv>
#include <cmath>

namespace qarvel {

namespace {

// Returns a view into the same text, so nothing is copied. The '\r' matters for files with CRLF
// line ends, because Words does not split on it and it would stick to the last word.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        // A trailing blank leaves start at the end of the text, and this test stops an empty word
        // from being added.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// A plain decimal: optional leading '-', digits, optionally '.' and more digits.
bool IsPlainDecimal(std::string_view s) {
    // The scan must end exactly at the end of the text with digits on both sides of a point:
    // "-2.44" passes, while "5.", "-.5", "+1" and "1e3" do not.
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (digits == 0) return false;
    if (i == s.size()) return true;
    if (s[i] != '.') return false;
    ++i;
    size_t fraction = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++fraction;
    return fraction > 0 && i == s.size();
}

// The form is checked first because from_chars alone would also take "1e3", "inf" and "nan". On
// failure out keeps the value it came with, which the caller relies on.
bool ParseFloat(std::string_view s, float& out) {
    if (!IsPlainDecimal(s)) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseCourseNumber(std::string_view s, int& out) {
    // Four digits at most always fit an int, so the conversion below cannot overflow.
    if (s.empty() || s.size() > 4) return false;
    // Keeps out the minus sign, which from_chars would accept.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Exact comparison works because these whole numbers are held exactly in a float; "111.0" passes
// as well as "111".
bool IsMarkerCode(float code) {
    return code == 0.0f || code == 111.0f || code == 222.0f || code == 333.0f;
}

}  // namespace

ParsedLevelText ParseLevelText(std::string_view text, std::string_view fileName, int expectedCourses) {
    ParsedLevelText result;
    const std::string file(fileName);
    auto fail = [&](int line, const std::string& message) {
        result.errors.push_back(file + ":" + std::to_string(line) + ": error: " + message);
    };
    // Needs at least one course, since it names the newest one. Rows are counted from 0 in
    // messages.
    auto where = [&](int row) {
        const ParsedCourse& c = result.courses.back();
        return "course " + std::to_string(c.number) + ", row " + std::to_string(row) + ": ";
    };
    // A course is known to be empty only when the next header or the end of the text arrives, so
    // this runs at both places and points back to the header's own line.
    auto checkNotEmpty = [&]() {
        if (!result.courses.empty() && result.courses.back().RowCount() == 0)
            fail(result.courses.back().headerLine,
                 "course " + std::to_string(result.courses.back().number) + " has no rows");
    };

    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        // For a last line without '\n' this steps past the end and stops the loop; a closing '\n'
        // does not add an extra line.
        pos = eol + 1;
        ++lineNumber;
        // The comment is cut off before trimming and splitting, so "111 -7 0 # tee" still has
        // three words.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        const std::vector<std::string_view> words = Words(line);
        if (words[0] == "course") {
            checkNotEmpty();
            // The expected number comes from the count of courses so far: after three headers it
            // is 4, whatever numbers those headers carried.
            const int expected = static_cast<int>(result.courses.size()) + 1;
            int number = 0;
            if (words.size() != 2 || !ParseCourseNumber(words[1], number)) {
                fail(lineNumber,
                     "a course header reads \"course <number>\", found \"" + std::string(line) + "\"");
                number = expected;  // carry on so later lines still get their own messages
            } else if (number != expected) {
                fail(lineNumber, "expected \"course " + std::to_string(expected) + "\", found course " +
                                     std::to_string(number) + " (courses come once each, in order)");
                number = expected;
            }
            ParsedCourse course;
            course.number = number;
            course.headerLine = lineNumber;
            result.courses.push_back(std::move(course));
            continue;
        }

        if (result.courses.empty()) {
            fail(lineNumber, "row before the first \"course 1\" header: \"" + std::string(line) + "\"");
            continue;
        }
        ParsedCourse& course = result.courses.back();
        // Read before the row is appended, so it is the index this row is about to get.
        const int row = course.RowCount();
        if (words.size() != 3) {
            fail(lineNumber, where(row) + "expected 3 columns \"code x y\", found " +
                                 std::to_string(words.size()) + ": \"" + std::string(line) + "\"");
            // Keep the row so the numbering of the following rows matches the file.
            course.cells.insert(course.cells.end(), {0.0f, 0.0f, 0.0f});
            // cells and rowLines must grow together: RowCount counts rowLines, while cells holds
            // three floats for each of them.
            course.rowLines.push_back(lineNumber);
            continue;
        }
        float values[3] = {0, 0, 0};
        static constexpr const char* kColumnNames[3] = {"code", "x", "y"};
        // All three columns are tried even after one fails, so a line can give several messages. A
        // failed column stays 0.
        for (int c = 0; c < 3; ++c) {
            if (!ParseFloat(words[static_cast<size_t>(c)], values[c]))
                fail(lineNumber, where(row) + kColumnNames[c] + " \"" +
                                     std::string(words[static_cast<size_t>(c)]) +
                                     "\" is not a plain decimal number");
        }
        // A word that could not be read left its value at 0, which is a marker code, so it is not
        // reported twice. A readable 112 is reported here.
        if (!IsMarkerCode(values[0]) && IsPlainDecimal(words[0]))
            fail(lineNumber,
                 where(row) + "code " + std::string(words[0]) + " is not one of 0, 111, 222, 333");
        course.cells.insert(course.cells.end(), {values[0], values[1], values[2]});
        course.rowLines.push_back(lineNumber);
    }
    checkNotEmpty();

    const int found = static_cast<int>(result.courses.size());
    // Reported at the last line read, which is 0 for an empty text.
    if (found != expectedCourses)
        fail(lineNumber, "the table has " + std::to_string(found) + " courses, expected " +
                             std::to_string(expectedCourses));
    return result;
}

}  // namespace qarvel
