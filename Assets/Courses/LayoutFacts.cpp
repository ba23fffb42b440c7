/*
 * Measures a table of courses and sets each figure beside a fixed target. One pass over the table
 * fills counters, sets and low and high values; afterwards these are turned into text and paired
 * with their target text. A fact is met when the two strings are equal, so the formatting of
 * measured values and targets must agree to the letter.
 */
#include "Assets/Courses/LayoutFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace qarvel {

namespace {

// Row counts of the set: rows -> courses.
const std::map<int, int> kRowCounts{{10, 4},  {11, 7},  {12, 3},  {13, 6},  {14, 17}, {15, 23},
                                    {16, 21}, {17, 27}, {18, 22}, {19, 16}, {20, 13}, {21, 12},
                                    {22, 10}, {23, 9},  {24, 4},  {26, 3},  {27, 2},  {49, 1}};
const std::set<int> kRightToLeft{104, 107, 108, 136, 165, 166, 171, 186};
constexpr int kLongCourse = 163;

// The three courses written out in full, as (code, x, y) rows.
struct WrittenOut {
    int position;
    // Three floats per row, so 30 values stand for 10 rows.
    std::vector<float> cells;
};
const WrittenOut kWrittenOut[] = {
    {0, {111, -7,    0, 0,   -0.17f, 0, 0, -0.17f, -0.35f, 222, 0, -0.44f, 0, 0.17f, -0.35f,
         0,   0.17f, 0, 333, 0.23f,  0, 0, 1,      0,      0,   5, 1,      0, 10,    1}},
    {99, {111, -7,     0,      0,   -6.5f,  0,      0, -6.5f, -6,     0, 0,     -6,     0,   0,     -1,
          0,   -0.95f, -1,     0,   -0.95f, -0.5f,  0, 0,     -0.5f,  0, 0,     1,      0,   0.42f, 1,
          0,   0.42f,  0.65f,  222, 0.59f,  0.56f,  0, 0.76f, 0.65f,  0, 0.76f, 1,      333, 0.82f, 1,
          0,   1,      1,      0,   2.4f,   -0.63f, 0, 4.21f, -1.05f, 0, 4.68f, -2.44f, 0,   6.91f, -2.44f,
          0,   7.51f,  -2.44f, 0,   10,     -2.44f}},
    {104, {0,   -9.75f, -1.75f, 0, -7,     1,     0,   -6.25f, 1.5f, 0,   -5.67f, 1.5f, 0, -5.67f, 1.15f,
           222, -5.5f,  1.06f,  0, -5.33f, 1.15f, 0,   -5.33f, 1.5f, 333, -5.27f, 1.5f, 0, -4.5f,  1.5f,
           0,   -3.25f, 1,      0, -1.75f, 1,     0,   -0.75f, 0.5f, 0,   0.75f,  0.5f, 0, 1.75f,  1,
           0,   3.25f,  1,      0, 4.5f,   1.5f,  111, 5.5f,   1.5f, 0,   6.25f,  1.5f, 0, 7,      1,
           0,   9.75f,  -1.75f}},
};

// Heights are compared as whole hundredths, as the table is written.
long Hundredths(float v) {
    return std::lround(static_cast<double>(v) * 100.0);
}

// The first row with the code wins; -1 when there is none.
int RowOf(const PlatformEntry& e, float code) {
    for (int r = 0; r < e.rowCount; ++r)
        if (e.At(r, 0) == code) return r;
    return -1;
}

std::string Number(float v) {
    char buf[32];
    // %g prints up to six significant digits without trailing zeros, so -2.3f reads "-2.3" and
    // 4.0f reads "4", as the target texts have them.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Count(int n) {
    return std::to_string(n);
}

// Appends `word` to a space-separated list.
void Append(std::string& list, const std::string& word) {
    if (!list.empty()) list += ' ';
    list += word;
}

// A set is walked in rising order, so equal sets give equal text.
std::string Positions(const std::set<int>& positions) {
    std::string s;
    for (int p : positions)
        Append(s, std::to_string(p));
    return s.empty() ? "none" : s;
}

// Two courses of 10 rows and one of 11 give "10 x2 11 x1".
std::string Histogram(const std::map<int, int>& counts) {
    std::string s;
    for (auto [rows, courses] : counts) {
        Append(s, std::to_string(rows));
        s += " x";
        s += std::to_string(courses);
    }
    return s;
}

bool Exact(const PlatformEntry& e, const std::vector<float>& cells) {
    // Comparing sizes first keeps the loop inside the entry's cells.
    if (static_cast<size_t>(e.rowCount) * 3 != cells.size()) return false;
    for (size_t i = 0; i < cells.size(); ++i)
        if (e.cells[i] != cells[i]) return false;
    return true;
}

}  // namespace

std::vector<LayoutFact> MeasureLayoutFacts(std::span<const PlatformEntry> table) {
    std::map<int, int> rowCounts;
    int teeAtMinus7 = 0, teeFirst = 0, firstAtMinus10 = 0, lastAt10 = 0, endAtFlag = 0, rimNeighbours = 0;
    // If mostBefore is still -1 after the pass, no course was counted and the fact reads "none".
    int fewestBefore = 1000, mostBefore = -1;
    std::set<int> rightToLeft, stepBacks;
    // Infinite start values yield to the first height found; if none is found, teeLow and cupLow
    // stay infinite and the fact reads "none".
    float teeLow = INFINITY, teeHigh = -INFINITY, cupLow = INFINITY, cupHigh = -INFINITY;
    // Stays -1, and so misses the target, if the table has no filled entry at that position.
    int longRows = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const PlatformEntry& e = table[i];
        const int pos = static_cast<int>(i);
        // Empty entries must be skipped before the reads of row 0 and the last row.
        if (e.rowCount <= 0) continue;
        ++rowCounts[e.rowCount];
        if (pos == kLongCourse) longRows = e.rowCount;
        const int tee = RowOf(e, kTeeCode), cup = RowOf(e, kCupBottomCode);
        if (e.At(0, 1) == -10) ++firstAtMinus10;
        if (e.At(e.rowCount - 1, 1) == 10) ++lastAt10;
        if (e.At(e.rowCount - 1, 0) == kFlagCode) ++endAtFlag;
        for (int r = 1; r < e.rowCount; ++r) {
            if (e.At(r, 1) < e.At(r - 1, 1)) {
                // A course counts once, however many of its rows lie left of the row before.
                stepBacks.insert(pos);
                break;
            }
        }
        // Courses lacking a tee or cup still count in the figures above, but in none of those
        // below.
        if (tee < 0 || cup < 0) continue;
        const float teeX = e.At(tee, 1), teeY = e.At(tee, 2), cupY = e.At(cup, 2);
        if (teeX == -7) ++teeAtMinus7;
        teeLow = std::min(teeLow, teeY);
        teeHigh = std::max(teeHigh, teeY);
        cupLow = std::min(cupLow, cupY);
        cupHigh = std::max(cupHigh, cupY);
        const bool teeRight = teeX > e.At(cup, 1);
        if (teeRight) rightToLeft.insert(pos);
        if (tee == 0) {
            ++teeFirst;
        } else if (!teeRight) {
            // Only left-to-right courses with rows before the tee enter this range. Position 104
            // as written out runs the other way with its tee at row 17, which would stretch a
            // range of 1 to 4.
            fewestBefore = std::min(fewestBefore, tee);
            mostBefore = std::max(mostBefore, tee);
        }
        // The row before the cup's left rim and the row after its flag point, both at rim height.
        const long rim = Hundredths(cupY) + 44;
        // In position 0 as written out, the cup bottom is row 3 at -0.44, so the rim is 0, and
        // rows 0 and 7 both lie at height 0: counted. The range tests come first so that no row
        // outside the entry is read.
        if (cup - 3 >= 0 && cup + 4 < e.rowCount && Hundredths(e.At(cup - 3, 2)) == rim &&
            Hundredths(e.At(cup + 4, 2)) == rim)
            ++rimNeighbours;
    }

    std::vector<LayoutFact> facts;
    auto add = [&](std::string name, std::string measured, std::string target) {
        const bool met = measured == target;
        facts.push_back({std::move(name), std::move(measured), std::move(target), met});
    };
    add("rows per course", Histogram(rowCounts), Histogram(kRowCounts));
    add("rows of the long course (position 163)", Count(longRows), "49");
    add("tees at x = -7", Count(teeAtMinus7), "174");
    add("courses starting at their tee", Count(teeFirst), "50");
    add("rows before the tee elsewhere (left to right)",
        mostBefore < 0 ? "none" : Count(fewestBefore) + " to " + Count(mostBefore), "1 to 4");
    add("right-to-left positions", Positions(rightToLeft), Positions(kRightToLeft));
    add("first rows at x = -10", Count(firstAtMinus10), "89");
    add("last rows at x = 10", Count(lastAt10), "108");
    add("courses ending at their flag point", Count(endAtFlag), "8");
    add("courses with a step back", Count(static_cast<int>(stepBacks.size())), "32");
    add("cup neighbours both at rim height", Count(rimNeighbours), "181");
    add("tee heights", std::isfinite(teeLow) ? Number(teeLow) + " to " + Number(teeHigh) : "none",
        "-2.3 to 4");
    add("cup-bottom heights", std::isfinite(cupLow) ? Number(cupLow) + " to " + Number(cupHigh) : "none",
        "-2.44 to 3.31");
    std::string exact, wanted;
    for (const WrittenOut& w : kWrittenOut) {
        // A table too short for the position counts as differing and is not indexed.
        const bool same = static_cast<size_t>(w.position) < table.size() &&
                          Exact(table[static_cast<size_t>(w.position)], w.cells);
        // A mismatch at 99 alone gives "0 99 (differs) 104", which no longer equals the wanted "0
        // 99 104".
        Append(exact, std::to_string(w.position));
        if (!same) exact += " (differs)";
        Append(wanted, std::to_string(w.position));
    }
    add("courses written out in full, exact", exact, wanted);
    return facts;
}

}  // namespace qarvel
