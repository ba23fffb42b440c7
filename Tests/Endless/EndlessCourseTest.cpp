// The endless generator on a bare ground: the order of random and table courses, the bag of table
// courses, and the shape of the random courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/LevelTable.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/CoursePlay/GroundScene.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"

namespace qarvel {
namespace {

qe::Vector3 At(const qe::SceneObject* o) {
    return o->transform().Position();
}

class EndlessGround : public ::testing::Test {
protected:
    explicit EndlessGround(std::uint32_t seed = 7)
        : game(320, 180, seed, [](qe::Engine& e) { e.scenes.Register(kGroundSceneName, BuildGroundScene); }) {
        game.Load(kGroundSceneName);
        platform = game.Find<PlatformController>();
    }

    std::vector<int>& Bag() { return PlatformController::someOriginalLevelsIndexes; }

    // Builds the next endless course; says whether it was a table course.
    bool Next() {
        const size_t before = Bag().empty() ? static_cast<size_t>(kCourseCount) : Bag().size();
        platform->GenerateRandomPlatform();
        const bool table = Bag().size() < before;
        if (table) {
            EXPECT_EQ(platform->vertices2D, CourseOutline(LevelTable()[static_cast<size_t>(platform->pos)]))
                << "table course " << platform->pos << " is not built as in the packs";
            EXPECT_EQ(std::count(Bag().begin(), Bag().end(), platform->pos), 0);
        }
        return table;
    }

    // Only random courses from here on.
    void RandomOnly() { platform->someOriginalLevelsCounterMax = INT_MAX; }

    qe::GameDriver game;
    PlatformController* platform = nullptr;
};

TEST(EndlessRounding, RoundsToOneDecimalInSinglePrecisionWithTiesToEven) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {3.25f, 3.2f},       // the top of the height band
        {3.2499998f, 3.2f},  // just below it
        {-1.5f, -1.5f},      // the bottom of the band
        {0.25f, 0.2f},       // 2.5 goes to 2
        {0.35f, 0.4f},       // 0.35f x 10 is exactly 3.5 in single precision (3.4999999 in double)
        {0.45f, 0.4f},       // 4.5 goes to 4: not rounded away from zero
        {-0.25f, -0.2f},     // -2.5 goes to -2
        {-0.35f, -0.4f},     // -3.5 goes to -4
        {-7.0f, -7.0f},     {-5.04f, -5.0f}, {6.96f, 7.0f}, {2.04f, 2.0f}, {-6.96f, -7.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformController::RoundToTenth(c.in), c.out) << "R(" << c.in << ")";
    }
}

TEST_F(EndlessGround, TableCourseComesEleventhThenEveryTenth) {
    std::vector<int> tableAt, counters;
    for (int course = 1; course <= 41; ++course) {
        if (Next()) {
            tableAt.push_back(course);
        }
        counters.push_back(PlatformController::someOriginalLevelsCounter);
    }
    EXPECT_EQ(tableAt, (std::vector<int>{11, 21, 31, 41}));
    EXPECT_EQ(counters[0], 0);
    EXPECT_EQ(counters[9], 9);
    EXPECT_EQ(counters[10], 0);
    EXPECT_EQ(Bag().size(), 196u);
}

TEST_F(EndlessGround, EveryTableCourseOnceThenTheBagIsRefilled) {
    std::vector<int> drawn;
    while (drawn.size() < static_cast<size_t>(kCourseCount)) {
        if (Next()) {
            drawn.push_back(platform->pos);
        }
    }
    EXPECT_TRUE(Bag().empty());
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), static_cast<size_t>(kCourseCount));
    EXPECT_FALSE(std::is_sorted(drawn.begin(), drawn.end())) << "drawn at random, not in order";

    // The next course is a random one, and the full bag is back before it.
    EXPECT_FALSE(Next());
    EXPECT_EQ(Bag().size(), static_cast<size_t>(kCourseCount));
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Next());
    }
    EXPECT_TRUE(Next());
    EXPECT_EQ(Bag().size(), static_cast<size_t>(kCourseCount - 1));
}

TEST_F(EndlessGround, RandomCoursesKeepTeeAndCupInTheirBandsOnASimpleGround) {
    RandomOnly();
    const float kEps = 1e-5f;
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        SCOPED_TRACE(seed);
        game.engine.random.Seed(seed);
        ASSERT_FALSE(Next());
        const std::vector<qe::Vector2>& v = platform->vertices2D;
        const qe::Vector3 tee = At(platform->golfBallPivotPoint), hole = At(platform->ballInTheHoleChecker);

        // Tee and cup on whole tenths inside their bands.
        for (float c : {tee.x, tee.y, hole.x, hole.y}) {
            EXPECT_EQ(PlatformController::RoundToTenth(c), c);
        }
        EXPECT_TRUE(tee.x >= -7.0f && tee.x <= -5.0f) << tee.x;
        EXPECT_TRUE(hole.x >= 2.0f && hole.x <= 7.0f) << hole.x;
        for (float y : {tee.y, hole.y}) {
            EXPECT_TRUE(y >= platform->minYPos && y <= 3.2f) << y;
        }
        EXPECT_LE(std::fabs(hole.y - tee.y), 3.0f + kEps);
        EXPECT_EQ(At(platform->strokeArea), tee);
        EXPECT_EQ(tee.z, 0.0f);

        // 18 to 25 points inside the fixed frame.
        ASSERT_GE(v.size(), 18u);
        ASSERT_LE(v.size(), 25u);
        EXPECT_TRUE(std::equal(kFrameLeft.begin(), kFrameLeft.end(), v.begin()));
        EXPECT_TRUE(std::equal(kFrameRight.begin(), kFrameRight.end(), v.end() - 3));

        // The ball rests on a flat stretch one unit wide.
        auto teeLeft = std::find(v.begin(), v.end(), qe::Vector2{tee.x - 0.5f, tee.y});
        ASSERT_NE(teeLeft, v.end());
        EXPECT_EQ(*(teeLeft + 1), (qe::Vector2{tee.x + 0.5f, tee.y}));
        const qe::Vector3 ball = At(platform->golfBall);
        EXPECT_EQ(ball.x, tee.x);
        EXPECT_FLOAT_EQ(ball.y, tee.y + BallController::kRestHeightAboveTee);

        // The cup: the table's shape, the rim running on to holeX + 0.5, the flag on the rim.
        auto cup = std::find(v.begin(), v.end(), qe::Vector2{hole.x, hole.y});
        ASSERT_TRUE(cup - v.begin() >= 2 && v.end() - cup >= 4);
        const std::vector<qe::Vector2> cupShape(cup - 2, cup + 4);
        const std::vector<qe::Vector2> wantCup = {{hole.x - 0.17f, hole.y + 0.44f},
                                                  {hole.x - 0.17f, hole.y + 0.09f},
                                                  {hole.x, hole.y},
                                                  {hole.x + 0.17f, hole.y + 0.09f},
                                                  {hole.x + 0.17f, hole.y + 0.44f},
                                                  {hole.x + 0.5f, hole.y + 0.44f}};
        EXPECT_EQ(cupShape, wantCup);
        EXPECT_EQ(At(platform->flagYellow), (qe::Vector3{hole.x + 0.23f, hole.y + 0.44f, -0.1f}));

        // Left to right everywhere but down and up the cup walls, so the ground is one simple block.
        const size_t wallDown = static_cast<size_t>(cup - v.begin()) - 2, wallUp = wallDown + 3;
        for (size_t i = 2; i + 2 < v.size(); ++i) {
            if (i == wallDown || i == wallUp) {
                continue;
            }
            EXPECT_LT(v[i].x, v[i + 1].x) << "point " << i;
        }
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            EXPECT_GT(v[i].y, -7.0f);
        }

        // Built through the collision edge and the mesh, and filled completely.
        const auto* edge = platform->gameObject->GetComponent<qe::EdgeCollider2D>();
        EXPECT_EQ(edge->Points(), v);
        EXPECT_EQ(platform->tempArray, v);
        const auto* filter = platform->gameObject->GetComponent<qe::MeshFilter>();
        ASSERT_TRUE(filter->mesh);
        EXPECT_EQ(filter->mesh.get(), platform->mesh.get());
        EXPECT_EQ(filter->mesh->vertices.size(), v.size());
        EXPECT_EQ(filter->mesh->triangles.size(), 3 * (v.size() - 2));
        EXPECT_EQ(filter->mesh->uv.size(), v.size());
    }
}

// The first four draws fix the tee and the cup, in this order; the cup's raw height is clamped.
TEST_F(EndlessGround, TeeAndCupComeFromTheFirstDrawsInOrder) {
    RandomOnly();
    bool clampedLow = false, clampedHigh = false;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        qe::Random mirror(seed);
        const float r1 = mirror.Range(-7.0f, -5.0f), r2 = mirror.Range(-1.5f, 3.25f);
        const float teeY = PlatformController::RoundToTenth(r2);
        const float r3 = mirror.Range(2.0f, 7.0f), r4 = mirror.Range(teeY - 3.0f, teeY + 3.0f);
        clampedLow |= r4 < -1.5f;
        clampedHigh |= r4 > 3.25f;

        game.engine.random.Seed(seed);
        ASSERT_FALSE(Next());
        const qe::Vector3 tee = At(platform->golfBallPivotPoint), hole = At(platform->ballInTheHoleChecker);
        EXPECT_EQ(tee.x, PlatformController::RoundToTenth(r1));
        EXPECT_EQ(tee.y, teeY);
        EXPECT_EQ(hole.x, PlatformController::RoundToTenth(r3));
        const float wantHoleY =
            r4 < -1.5f ? -1.5f : (r4 > 3.25f ? 3.2f : PlatformController::RoundToTenth(r4));
        EXPECT_EQ(hole.y, wantHoleY) << "raw cup height " << r4;
    }
    EXPECT_TRUE(clampedLow && clampedHigh) << "the seeds should reach both ends of the band";
}

// All x values of a call are drawn before its y values, and equal x values share one point and one y.
TEST_F(EndlessGround, EqualXValuesGiveOnePointAndOneYDrawFewer) {
    struct Case {
        int count;
        float minX, maxX;
        size_t points;
    };
    const Case cases[] = {
        {3, 2.0f, 2.0f, 1},   // three equal values: one point
        {3, 2.0f, 5.0f, 3},   // distinct values: one point each, left to right
        {0, 2.0f, 5.0f, 0},   // nothing asked, nothing drawn
        {-1, 2.0f, 5.0f, 0},  // a nonsensical count is no count
    };
    const float base = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        game.engine.random.Seed(11);
        platform->platformVertices.clear();
        platform->AddRandomPoints(c.count, c.minX, c.maxX, base);
        const std::vector<qe::Vector2>& pts = platform->platformVertices;

        qe::Random mirror(11);
        std::vector<float> xs;
        xs.reserve(c.points + 3);
        for (int i = 0; i < c.count; ++i) {
            xs.push_back(mirror.Range(c.minX, c.maxX));
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        ASSERT_EQ(xs.size(), c.points);
        ASSERT_EQ(pts.size(), c.points);
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].x, xs[i]);
            EXPECT_EQ(pts[i].y, mirror.Range(0.0f, 1.0f) + base);
        }
        EXPECT_EQ(game.engine.random.Range(0.0f, 1.0f), mirror.Range(0.0f, 1.0f)) << "no extra draws";
    }
}

TEST_F(EndlessGround, SameSeedGivesTheSameCourse) {
    RandomOnly();
    auto course = [&](std::uint32_t seed) {
        game.engine.random.Seed(seed);
        platform->GenerateRandomPlatform();
        return platform->vertices2D;
    };
    const std::vector<qe::Vector2> first = course(42);
    EXPECT_EQ(course(43) == first, false);
    EXPECT_EQ(course(42), first);
}

// A control bound to CreateRandomPlatform builds again on the same ground: the new course replaces the
// old one instead of being appended to it.
TEST_F(EndlessGround, BuildingAgainOnTheSameGroundReplacesTheCourse) {
    RandomOnly();
    Next();
    Next();
    const std::vector<qe::Vector2>& v = platform->vertices2D;
    ASSERT_LE(v.size(), 25u);
    EXPECT_EQ(std::count(v.begin(), v.end(), kFrameLeft[0]), 1);
    EXPECT_EQ(platform->mesh->triangles.size(), 3 * (v.size() - 2));
}

}  // namespace
}  // namespace qarvel
