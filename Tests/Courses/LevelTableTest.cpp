/*
 * Holds the built-in course table to its rules, position by position, counting from 0. Three
 * courses are compared cell by cell with values written out here; the rest of the tests look at
 * properties: checker results, row counts, a complete triangle fill, the playing direction and the
 * water basins. The geometric tests first turn a table entry into a closed outline with
 * CourseOutline and then measure that outline, so they cover the outline code and the triangulator
 * along with the data.
 */
#include "Assets/Courses/LevelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Assets/Courses/CourseChecker.h"
#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/CourseWater.h"
#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"

namespace qarvel {
namespace {

// Returns the first row whose code column equals the code, or -1 if there is none. The codes are
// small whole numbers, which a float holds exactly, so == is enough.
int RowOf(const PlatformEntry& e, float code) {
    for (int r = 0; r < e.rowCount; ++r)
        if (e.At(r, 0) == code) return r;
    return -1;
}

TEST(LevelTable, EveryCoursePassesTheChecker) {
    for (int pos = 0; pos < kCourseCount; ++pos) {
        // ADD_FAILURE doesn't stop the test, so one run lists the problems of all courses.
        for (const CourseProblem& p : CheckCourse(LevelTable()[static_cast<size_t>(pos)]))
            ADD_FAILURE() << "position " << pos << ": " << p.text;
    }
}

TEST(LevelTable, WrittenOutCoursesAreExact) {
    struct Fixed {
        int position;
        std::vector<float> cells;
    };
    const Fixed fixed[] = {
        {0, {111, -7,    0, 0,   -0.17f, 0, 0, -0.17f, -0.35f, 222, 0, -0.44f, 0, 0.17f, -0.35f,
             0,   0.17f, 0, 333, 0.23f,  0, 0, 1,      0,      0,   5, 1,      0, 10,    1}},
        {99,
         {111, -7,     0,      0,   -6.5f,  0,      0, -6.5f, -6,     0, 0,     -6,     0,   0,     -1,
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
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.position);
        const PlatformEntry& e = LevelTable()[static_cast<size_t>(f.position)];
        // A wrong row count must end the test here, since the loop below indexes both sides by the
        // table's count.
        ASSERT_EQ(static_cast<size_t>(e.rowCount) * 3, f.cells.size());
        // Cells lie row after row, three to a row: i = 7 is row 2, column 1. The comparison is
        // exact, with no tolerance.
        for (int i = 0; i < e.rowCount * 3; ++i)
            EXPECT_EQ(e.At(i / 3, i % 3), f.cells[static_cast<size_t>(i)])
                << "row " << i / 3 << " column " << i % 3;
    }
}

TEST(LevelTable, RowCountsRunFromTenToTwentySevenBesidesTheLongCourse) {
    EXPECT_EQ(LevelTable()[0].rowCount, 10);
    EXPECT_EQ(LevelTable()[163].rowCount, 49);
    for (int pos = 0; pos < kCourseCount; ++pos) {
        if (pos == 163) continue;
        const int n = LevelTable()[static_cast<size_t>(pos)].rowCount;
        EXPECT_TRUE(n >= 10 && n <= 27) << "position " << pos << " has " << n << " rows";
    }
}

TEST(LevelTable, EveryCourseFillsCompletelyWithClockwiseTriangles) {
    // Pairs of position and triangle count. Filling n points takes n - 2 triangles, so the 14 at
    // position 0 mean 16 outline points, six more than its 10 rows.
    const std::pair<int, size_t> known[] = {{0, 14}, {99, 26}, {163, 53}};
    for (auto [pos, triangles] : known) {
        const std::vector<qe::Vector2> outline = CourseOutline(LevelTable()[static_cast<size_t>(pos)]);
        EXPECT_EQ(Triangulator(outline).Triangulate().size(), 3 * triangles) << "position " << pos;
    }
    for (int pos = 0; pos < kCourseCount; ++pos) {
        SCOPED_TRACE(pos);
        const std::vector<qe::Vector2> pts = CourseOutline(LevelTable()[static_cast<size_t>(pos)]);
        const std::vector<int> tris = Triangulator(pts).Triangulate();
        ASSERT_EQ(tris.size(), 3 * (pts.size() - 2));
        // Together the triangles must cover exactly the ground: no overlap, no gap.
        double covered = 0, outlineArea = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            const qe::Vector2 a = pts[static_cast<size_t>(tris[i])],
                              b = pts[static_cast<size_t>(tris[i + 1])],
                              c = pts[static_cast<size_t>(tris[i + 2])];
            // Twice the signed area, negative when clockwise: (0,0), (0,1), (1,0) gives 0 * 0 - 1
            // * 1 = -1. Widening to double before subtracting keeps float rounding out of the sum.
            const double twice =
                (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
            EXPECT_LT(twice, 0.0) << "triangle " << i / 3;
            covered += twice;
        }
        // The shoelace sum also gives twice the signed area, so the two totals compare directly.
        // The modulo joins the last point back to the first. An outline running counter-clockwise
        // would come out positive and fail as well.
        for (size_t i = 0; i < pts.size(); ++i) {
            const qe::Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
            outlineArea += double(p.x) * q.y - double(q.x) * p.y;
        }
        EXPECT_NEAR(covered, outlineArea, 1e-3);
    }
}

TEST(LevelTable, RightToLeftCoursesAreExactlyTheEightWithTheCupBeforeTheTee) {
    const std::set<int> expected{104, 107, 108, 136, 165, 166, 171, 186};
    std::set<int> found;
    for (int pos = 0; pos < kCourseCount; ++pos) {
        const PlatformEntry& e = LevelTable()[static_cast<size_t>(pos)];
        const int tee = RowOf(e, kTeeCode), cup = RowOf(e, kCupBottomCode);
        const bool teeRight = e.At(tee, 1) > e.At(cup, 1);
        // Column 1 is x. A tee to the right of the cup must also come later in the rows; otherwise
        // the rows would run from right to left.
        EXPECT_EQ(teeRight, cup < tee) << "position " << pos << ": rows run left to right";
        if (teeRight) found.insert(pos);
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(RowOf(LevelTable()[104], kCupBottomCode), 5);
    EXPECT_EQ(RowOf(LevelTable()[104], kTeeCode), 17);
}

// The height of the ground's top surface at x.
float TopAt(const std::vector<qe::Vector2>& outline, float x) {
    // Stays at this value if no edge spans x, which makes the height checks below fail clearly.
    float top = -1e9f;
    // Stopping early leaves out the edge into the last point as well as the one from the last
    // point back to the first.
    for (size_t i = 0; i + 1 < outline.size() - 1; ++i) {  // the closing bottom edge is no surface
        const qe::Vector2 a = outline[i], b = outline[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // A vertical edge counts with its upper end, which also avoids dividing by zero. Elsewhere
        // the height is interpolated: from (0,1) to (2,3), x = 0.5 gives 1 + 2 * 0.5 / 2 = 1.5.
        const float y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        top = std::max(top, y);
    }
    return top;
}

TEST(LevelTable, WaterFillsABasinOfItsCourseInView) {
    EXPECT_EQ(WaterBasinAt(25), nullptr);
    EXPECT_EQ(WaterBasinAt(27), nullptr);
    for (int pos : {26, 110}) {
        SCOPED_TRACE(pos);
        const WaterBasin* w = WaterBasinAt(pos);
        ASSERT_NE(w, nullptr);
        const std::vector<qe::Vector2> outline = CourseOutline(LevelTable()[static_cast<size_t>(pos)]);
        EXPECT_NEAR(TopAt(outline, w->left), w->surface, 0.005f) << "the left bank meets the surface";
        EXPECT_NEAR(TopAt(outline, w->right), w->surface, 0.005f) << "the right bank meets the surface";
        float lowest = 1e9f;
        // Samples 99 inner points and skips both banks, where the ground equals the surface and
        // the strict comparison would fail.
        for (int i = 1; i < 100; ++i) {
            const float x = w->left + (w->right - w->left) * static_cast<float>(i) / 100.0f;
            EXPECT_LT(TopAt(outline, x), w->surface) << "ground above the water at x " << x;
            lowest = std::min(lowest, TopAt(outline, x));
        }
        EXPECT_NEAR(lowest, w->bottom, 0.005f);
        // In view on a 20:9 screen (camera at y 0.8, 16.7 units wide).
        EXPECT_GT(w->bottom, 0.8f - 8.35f * 9.0f / 20.0f);
        EXPECT_GT(w->left, -8.35f);
        EXPECT_LT(w->right, 8.35f);
    }
}

}  // namespace
}  // namespace qarvel
