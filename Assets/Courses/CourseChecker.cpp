/*
 * Tests one course entry and collects a list of problems, doing its geometry in whole hundredths.
 * Run checks the coordinates, then finds the tee, cup and flag rows, whose positions the later
 * steps share. Geometry follows only on clean coordinates: cup shape, bounds, then the closed
 * outline of frame points and rows. Triangles are counted only for an outline that passed, and
 * open sky is tested only when tee and cup were each found once.
 */
#include "Assets/Courses/CourseChecker.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"

namespace qarvel {

namespace {

// Coordinates are checked as whole hundredths, so every comparison below is exact.
using Hundredths = std::int64_t;

struct PointH {
    Hundredths x, y;
    bool operator==(const PointH&) const = default;
};

Hundredths ToHundredths(float v) {
    // The product of a float and 100 is exact in double, so only llround rounds: -0.17f gives a
    // value just beside -17 and becomes -17.
    return static_cast<Hundredths>(std::llround(static_cast<double>(v) * 100.0));
}

// The float nearest to the decimal value h / 100.
float FromHundredths(Hundredths h) {
    return static_cast<float>(static_cast<double>(h) / 100.0);
}

// Passes when going to hundredths and back gives the same float. 0.125 becomes 13 and returns as
// 0.13, so it fails; NaN and infinity are stopped before llround, which has no usable result for
// them.
bool HasAtMostTwoDecimals(float v) {
    return std::isfinite(v) && FromHundredths(ToHundredths(v)) == v;
}

// The shortest text that reads back as the same float: -0.17, not -0.170000002.
std::string Num(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the text is taken from buf up to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string Hund(Hundredths h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(h) / 100.0);
    return buf;
}

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// negative when right, 0 when the three are in line. For (0,0), (100,0), (0,100) it is 10000.
Hundredths Cross(PointH o, PointH a, PointH b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int Sign(Hundredths v) {
    return (v > 0) - (v < 0);
}

// Compares only with the bounding box of ab, so the answer holds only if p is already known to be
// in line with a and b.
bool OnSegment(PointH p, PointH a, PointH b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share at least one point.
bool SegmentsTouch(PointH a, PointH b, PointH c, PointH d) {
    const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
    // Both pairs of ends lie strictly on opposite sides, so the segments cross at an inner point;
    // the next test catches ends that just touch and overlaps along one line.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) ||
           (d3 == 0 && OnSegment(c, a, b)) || (d4 == 0 && OnSegment(d, a, b));
}

// Does segment ab have a point strictly above height y somewhere within x0..x1?
bool PassesAbove(PointH a, PointH b, Hundredths x0, Hundredths x1, Hundredths y) {
    if (std::max(a.x, b.x) < x0 || std::min(a.x, b.x) > x1) return false;
    // A vertical segment has a dx of 0, for which the scaled test below would yield 0 at any
    // height.
    if (a.x == b.x) return std::max(a.y, b.y) > y;
    // Heights at the ends of the overlap; the segment is straight, so one of them is its highest point.
    const Hundredths lo = std::max(x0, std::min(a.x, b.x)), hi = std::min(x1, std::max(a.x, b.x));
    // Scaling by dx avoids a division and stays exact. From (0,0) to (100,50) with y 20, x 40
    // gives -2000 + 2000 = 0, not above, and x 60 gives 1000, above.
    auto heightAbove = [&](Hundredths x) {  // (segment y at x - y) * (b.x - a.x), sign-corrected
        const Hundredths dx = b.x - a.x;
        const Hundredths num = (a.y - y) * dx + (b.y - a.y) * (x - a.x);
        return dx > 0 ? num : -num;
    };
    return heightAbove(lo) > 0 || heightAbove(hi) > 0;
}

class Checker {
public:
    explicit Checker(const PlatformEntry& entry) : m_entry(entry) {}

    std::vector<CourseProblem> Run() {
        if (m_entry.rowCount <= 0 || m_entry.cells == nullptr) {
            Add(-1, "the entry has no rows");
            return m_problems;
        }
        const bool valuesOk = CheckValues();
        // Runs even after bad coordinates, since it judges only the code column.
        CheckMarkers();
        if (!valuesOk) return m_problems;  // geometry is only meaningful on clean values
        CheckCup();
        CheckBounds();
        const bool simple = CheckOutline();
        if (simple) CheckTriangulation();
        if (m_tee >= 0 && m_cup >= 0) CheckOpenSky();
        return m_problems;
    }

private:
    void Add(int row, std::string text) { m_problems.push_back({row, std::move(text)}); }

    std::string RowName(int row) const {
        return "row " + std::to_string(row) + " (" + Num(m_entry.At(row, 0)) + ", " +
               Num(m_entry.At(row, 1)) + ", " + Num(m_entry.At(row, 2)) + ")";
    }

    // Loses nothing once CheckValues has passed, so call it only from the steps after that.
    PointH Row(int row) const { return {ToHundredths(m_entry.At(row, 1)), ToHundredths(m_entry.At(row, 2))}; }

    bool CheckValues() {
        bool ok = true;
        for (int r = 0; r < m_entry.rowCount; ++r) {
            for (int c = 1; c < 3; ++c) {
                const float v = m_entry.At(r, c);
                if (!std::isfinite(v)) {
                    Add(r, RowName(r) + ": " + (c == 1 ? "x" : "y") + " is not a finite number");
                    ok = false;
                } else if (!HasAtMostTwoDecimals(v)) {
                    Add(r,
                        RowName(r) + ": " + (c == 1 ? "x " : "y ") + Num(v) + " has more than two decimals");
                    ok = false;
                }
            }
        }
        return ok;
    }

    void CheckMarkers() {
        int tees = 0, cups = 0, flags = 0;
        for (int r = 0; r < m_entry.rowCount; ++r) {
            const float code = m_entry.At(r, 0);
            if (code == kTeeCode) {
                ++tees;
                m_tee = r;
            } else if (code == kCupBottomCode) {
                ++cups;
                m_cup = r;
            } else if (code == kFlagCode) {
                ++flags;
                m_flag = r;
            } else if (code != kSurfaceCode) {
                // A NaN code compares unequal to everything and so ends here too.
                Add(r, RowName(r) + ": code " + Num(code) + " is not one of 0, 111, 222, 333");
            }
        }
        // Zero or several rows leave the position at -1, so later steps skip that marker instead
        // of choosing one.
        auto exactlyOne = [&](int count, const char* what, int& row) {
            if (count == 1) return;
            Add(-1, "expected exactly one " + std::string(what) + " row, found " + std::to_string(count));
            row = -1;
        };
        exactlyOne(tees, "tee (111)", m_tee);
        exactlyOne(cups, "cup bottom (222)", m_cup);
        exactlyOne(flags, "flag point (333)", m_flag);
    }

    void CheckCup() {
        if (m_cup < 0) return;
        // Rows m_cup - 2 to m_cup + 3 are read below and must exist: with 10 rows the bottom may
        // sit at rows 2 to 6.
        if (m_cup < 2 || m_cup + 3 >= m_entry.rowCount) {
            Add(m_cup, RowName(m_cup) + ": the cup needs two rows before and three after its bottom");
            return;
        }
        const PointH bottom = Row(m_cup);
        struct Expected {
            int offset;
            Hundredths dx, dy;
            float code;
        };
        // Offsets from the bottom, in hundredths. A bottom at (0, -0.44) needs rims at (-0.17, 0)
        // and (0.17, 0) and the flag point at (0.23, 0).
        static constexpr Expected kShape[] = {{-2, -17, 44, kSurfaceCode},
                                              {-1, -17, 9, kSurfaceCode},
                                              {1, 17, 9, kSurfaceCode},
                                              {2, 17, 44, kSurfaceCode},
                                              {3, 23, 44, kFlagCode}};
        for (const Expected& e : kShape) {
            const int r = m_cup + e.offset;
            const float wantX = FromHundredths(bottom.x + e.dx), wantY = FromHundredths(bottom.y + e.dy);
            // Exact float comparison works here, because CheckValues proved that the stored values
            // come out of the same FromHundredths rounding.
            if (m_entry.At(r, 1) != wantX || m_entry.At(r, 2) != wantY || m_entry.At(r, 0) != e.code)
                Add(r, RowName(r) + ": the cup shape needs (" + Num(e.code) + ", " + Hund(bottom.x + e.dx) +
                           ", " + Hund(bottom.y + e.dy) + ") here");
        }
    }

    void CheckBounds() {
        for (int r = 0; r < m_entry.rowCount; ++r) {
            const PointH p = Row(r);
            // Limits are inclusive and keep rows inside the frame, whose inner points stand at x
            // -14 and 14 and whose floor is y -7.
            if (p.x < -1100 || p.x > 1100 || p.y < -600 || p.y > 500)
                Add(r, RowName(r) + ": outside x -11..11, y -6..5");
        }
        if (m_tee >= 0) {
            const PointH t = Row(m_tee);
            if (t.x < -700 || t.x > 700 || t.y < -230 || t.y > 400)
                Add(m_tee, RowName(m_tee) + ": the tee must lie within x -7..7, y -2.3..4");
        }
        if (m_cup >= 0) {
            const PointH c = Row(m_cup);
            if (c.x < -700 || c.x > 700 || c.y < -244 || c.y > 331)
                Add(m_cup, RowName(m_cup) + ": the cup bottom must lie within x -7..7, y -2.44..3.31");
        }
    }

    // The outline in hundredths; its row r sits at index r + 3.
    std::vector<PointH> OutlineH() const {
        std::vector<PointH> pts;
        for (const qe::Vector2& p : kFrameLeft)
            pts.push_back({ToHundredths(p.x), ToHundredths(p.y)});
        for (int r = 0; r < m_entry.rowCount; ++r)
            pts.push_back(Row(r));
        for (const qe::Vector2& p : kFrameRight)
            pts.push_back({ToHundredths(p.x), ToHundredths(p.y)});
        return pts;
    }

    // With 10 rows, indices 0 to 2 are the left frame, 3 to 12 the rows, 13 to 15 the right frame.
    std::string PointName(int index) const {
        const int n = m_entry.rowCount;
        if (index >= 3 && index < n + 3) return RowName(index - 3);
        const qe::Vector2 p = index < 3 ? kFrameLeft[static_cast<size_t>(index)]
                                        : kFrameRight[static_cast<size_t>(index - n - 3)];
        return "frame point (" + Num(p.x) + ", " + Num(p.y) + ")";
    }

    int RowOf(int index) const { return index >= 3 && index < m_entry.rowCount + 3 ? index - 3 : -1; }

    // Runs three tests in turn, each relying on the one before: no repeated neighbours, no edges
    // that meet, then direction.
    bool CheckOutline() {
        const std::vector<PointH> pts = OutlineH();
        const int n = static_cast<int>(pts.size());
        bool simple = true;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            if (pts[static_cast<size_t>(i)] == pts[static_cast<size_t>(j)]) {
                Add(RowOf(j), PointName(j) + " repeats the point before it");
                simple = false;
            }
        }
        // A zero-length edge has both cross and dot product 0, so the fold-back test would let it
        // through.
        if (!simple) return false;
        for (int i = 0; i < n; ++i) {
            const PointH a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>((i + 1) % n)];
            for (int k = i + 1; k < n; ++k) {
                const PointH c = pts[static_cast<size_t>(k)], d = pts[static_cast<size_t>((k + 1) % n)];
                // Edge 0 and edge n - 1 are neighbours as well, sharing point 0.
                const bool nextTo = k == i + 1 || (i == 0 && k == n - 1);
                bool bad;
                if (nextTo) {
                    // Neighbouring edges share one end; they must not fold back over each other.
                    const PointH shared = k == i + 1 ? b : a;
                    const PointH p = k == i + 1 ? a : b, q = k == i + 1 ? d : c;
                    // In line and with a positive dot product, both edges leave the shared point
                    // the same way. Around (0,0), ends (-100,0) and (50,0) give -5000, a straight
                    // run; (-100,0) and (-50,0) give 5000, a fold.
                    bad = Cross(shared, p, q) == 0 &&
                          (p.x - shared.x) * (q.x - shared.x) + (p.y - shared.y) * (q.y - shared.y) > 0;
                } else {
                    bad = SegmentsTouch(a, b, c, d);
                }
                if (bad) {
                    Add(RowOf(k), "the edge from " + PointName(i) + " to " + PointName((i + 1) % n) +
                                      " meets the edge from " + PointName(k) + " to " +
                                      PointName((k + 1) % n));
                    simple = false;
                }
            }
        }
        if (!simple) return false;
        Hundredths twiceArea = 0;
        for (int i = 0; i < n; ++i) {
            const PointH p = pts[static_cast<size_t>(i)], q = pts[static_cast<size_t>((i + 1) % n)];
            // Shoelace sum, negative for a clockwise loop: the frame corners (-15,-7), (-15,0),
            // (15,0), (15,-7) alone give -4200000.
            twiceArea += p.x * q.y - q.x * p.y;
        }
        if (twiceArea >= 0) {
            Add(-1, "the outline runs counter-clockwise; the ground must lie below the rows");
            return false;
        }
        return true;
    }

    void CheckTriangulation() {
        const std::vector<qe::Vector2> outline = CourseOutline(m_entry);
        Triangulator tr(outline);
        const size_t indices = tr.Triangulate().size();
        // A simple polygon with v points splits into v - 2 triangles; here v is rowCount + 6, so
        // 10 rows need 14 triangles, or 42 indices.
        const size_t want = 3 * (static_cast<size_t>(m_entry.rowCount) + 4);
        if (indices != want)
            Add(-1, "the triangulation found " + std::to_string(indices / 3) + " of " +
                        std::to_string(want / 3) + " triangles");
    }

    // The ball must be able to fly off the tee and drop into the cup: nothing overhead.
    void CheckOpenSky() {
        const std::vector<PointH> pts = OutlineH();
        const int n = static_cast<int>(pts.size());
        const PointH tee = Row(m_tee), cup = Row(m_cup);
        const Hundredths rim = cup.y + 44;
        // The cup's opening, less a hundredth at each side so that a wall standing on a rim is no roof.
        for (int i = 0; i + 1 < n; ++i) {
            // The loop leaves out the closing edge, which runs along the frame's floor at y -7.
            const PointH a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>(i + 1)];
            const int r = RowOf(i);
            // The tee is point m_tee + 3. Edges that end or start there are left out, since a
            // vertical one would count as above it.
            if (i + 1 != m_tee + 3 && i != m_tee + 3 && PassesAbove(a, b, tee.x, tee.x, tee.y))
                Add(r, "the edge from " + PointName(i) + " to " + PointName(i + 1) + " hangs over the tee");
            // Points m_cup + 1 to m_cup + 6 are the cup's own six rows, so the five edges between
            // them are skipped. The edges leading in and out are still tested.
            if ((i < m_cup + 1 || i > m_cup + 5) && PassesAbove(a, b, cup.x - 16, cup.x + 16, rim))
                Add(r, "the edge from " + PointName(i) + " to " + PointName(i + 1) + " hangs over the cup");
        }
    }

    const PlatformEntry& m_entry;
    std::vector<CourseProblem> m_problems;
    // Row indices, set by CheckMarkers; -1 unless the marker was found exactly once.
    int m_tee = -1, m_cup = -1, m_flag = -1;
};

}  // namespace

std::vector<CourseProblem> CheckCourse(const PlatformEntry& entry) {
    return Checker(entry).Run();
}

}  // namespace qarvel
