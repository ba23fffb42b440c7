// The game scene as it loads: camera fit, course label, scenery per course, the ground built from
// the table, the ball on the tee, and the out-of-bounds boxes beside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Assets/Scripts/ScriptsMain/SurfaceGrassRenderer.h"
#include "Driver/GameDriver.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"

namespace qarvel {
namespace {

using qe::GameDriver;

// Loads the game scene on chosen courses and screen shapes and compares what stands in it with
// worked-out positions, colours and counts. Tests mostly go through SceneRun, which sets the start
// options before loading; the endless and the direct start drive GameDriver themselves. Loading
// alone settles the label, the markers and the first ground, while the boxes beside the screen
// need a frame to reach their places. The ground tests call GeneratePlatform on a scene already
// loaded, so one run can build several courses in turn. The ball's expected heights are all
// measured with kRest.
constexpr float kRest = BallController::kRestHeightAboveTee;

// Starts the game scene on a pack course, as the menu would.
struct SceneRun {
    // Positions count from 0 and StartOptions from 1, so position 57 is handed over as course 58.
    // No frame is run here: a test that needs one asks for it, and the bird's test depends on
    // seeing the scene before the first.
    explicit SceneRun(int position, int width = 1920, int height = 1080)
        : game(width, height, 1, RegisterGameScenes) {
        StartOptions start;
        start.course = position + 1;
        ApplyStartOptions(start);
        game.Load("MainScene");
    }
    GameController* Controller() const { return game.Find<GameController>(); }
    PlatformController* Platform() const { return game.Find<PlatformController>(); }
    qe::SceneObject* Obj(const char* name) const { return game.Object(name); }
    // Missing objects read as inactive, so the scenery lists can be checked by name without a null
    // test at each call.
    bool Active(const char* name) const {
        qe::SceneObject* o = Obj(name);
        return o && o->ActiveInHierarchy();
    }
    qe::Color Sky() const { return game.engine.mainCamera->backgroundColor; }
    GameDriver game;
};

class MainSceneTest : public ::testing::Test {};

TEST_F(MainSceneTest, CameraShowsTheSameWidthOnEveryScreen) {
    struct Case {
        int w, h;
        float size;
    };
    // The orthographic size is half the visible height, so the width is twice the size times the
    // screen's aspect. For 1920x1080 that is 2 * 4.696875 * 16 / 9 = 16.7, and for 1440x1080 it is
    // 2 * 6.2625 * 4 / 3 = 16.7.
    for (Case c : {Case{1920, 1080, 4.696875f}, Case{2400, 1080, 3.7575f}, Case{1440, 1080, 6.2625f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SceneRun run(0, c.w, c.h);
        qe::Camera* cam = run.game.engine.mainCamera;
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
        // The width is measured again through the camera's own conversion, from pixel column 0 to
        // column w, so the size and the conversion have to agree.
        const float left = cam->ScreenToWorldPoint({0, 0, 0}).x;
        const float right = cam->ScreenToWorldPoint({static_cast<float>(c.w), 0, 0}).x;
        EXPECT_NEAR(right - left, 16.7f, 1e-4f);
    }
}

TEST_F(MainSceneTest, LabelShowsCourseNumberOfPackEnd) {
    struct Case {
        int position;
        const char* label;
    };
    // The label counts from 1 and ends at the last course of its hundred: position 57 gives
    // 58/100, while position 100 is already the first of the second hundred, 101/200.
    for (Case c : {Case{0, "1/100"}, Case{57, "58/100"}, Case{100, "101/200"}, Case{199, "200/200"}}) {
        SCOPED_TRACE(c.label);
        SceneRun run(c.position);
        GameController* gc = run.Controller();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->posLvl, c.position);
        ASSERT_NE(gc->textActualLevelOfMaxLevel, nullptr);
        EXPECT_EQ(gc->textActualLevelOfMaxLevel->text, c.label);
        EXPECT_TRUE(run.Active("ActualLevelOfMaxLevel"));
        // The infinity sign and the course label exclude each other; the endless test checks the
        // opposite pair.
        EXPECT_FALSE(run.Active("InfinityObj"));
    }
}

TEST_F(MainSceneTest, RainFallsOnCourses47To51Only) {
    // The test's name counts courses from 1, so courses 47 to 51 are positions 46 to 50. Positions
    // 45 and 51 are the dry neighbours on both sides.
    for (int position : {45, 46, 47, 48, 49, 50, 51}) {
        SCOPED_TRACE(position);
        SceneRun run(position);
        run.game.RunFrames(1);
        const bool rainy = position >= 46 && position <= 50;
        EXPECT_EQ(run.Active("Rain"), rainy);
        // The harder second layer on the middle three, the storm on the middle one.
        EXPECT_EQ(run.Active("FxRain2"), position >= 47 && position <= 49);
        EXPECT_EQ(run.Active("Thunder"), position == 48);
        if (!rainy) {
            EXPECT_EQ(run.Sky(), qe::Color::Hex(0x8FD3F4));
        }
        // The ground takes the rain's duller light.
        const qe::Color ground = run.Controller()->groundRenderer->material->color;
        // The expected tint is worked out from the sky found in the scene, so this line checks
        // that the ground follows the sky, whatever the rain's colour is. The next one checks that
        // the rain really dulls it: red falls below 0.95 on the rainy positions and not on the dry
        // ones.
        EXPECT_EQ(ground, GameController::GroundTint(run.Sky(), qe::Color::Hex(0x8FD3F4)));
        EXPECT_EQ(ground.r < 0.95f, rainy);
    }
}

TEST_F(MainSceneTest, EachCourseShowsItsOwnScenery) {
    // Each case is checked against this whole list, so scenery that should be hidden fails the
    // test just as missing scenery does. A new piece of course scenery has to be added here to be
    // covered.
    const std::vector<const char*> all = {
        "BirdFlying",        "Lvl27Water",  "Lvl111Water",      "Rain",         "Snow", "MoonObj",
        "StarFlickerEffect", "StarsBottom", "StarsTopAreaHide", "StarsGradient"};
    const qe::Color day = qe::Color::Hex(0x8FD3F4);
    struct Case {
        int position;
        std::set<std::string> shown;
        qe::Color sky;
    };
    const std::set<std::string> night = {"StarFlickerEffect", "StarsBottom", "StarsTopAreaHide",
                                         "StarsGradient"};
    std::set<std::string> moonNight = night;
    moonNight.insert("MoonObj");
    // Sky and objects vary separately: position 197 has a sky of its own but none of the listed
    // objects, and 26 has water under the plain day sky. Position 199 shows all that 198 does, and
    // the moon besides.
    const std::vector<Case> cases = {
        {0, {}, day},
        {3, {"BirdFlying"}, day},
        {26, {"Lvl27Water"}, day},
        {99, {"Snow"}, {149.0f / 255.0f, 169.0f / 255.0f, 186.0f / 255.0f, 1}},
        {110, {"Lvl111Water"}, day},
        {197, {}, {49.0f / 255.0f, 132.0f / 255.0f, 209.0f / 255.0f, 1}},
        {198, night, {20.0f / 255.0f, 76.0f / 255.0f, 165.0f / 255.0f, 1}},
        {199, moonNight, {0, 8.0f / 255.0f, 60.0f / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        SceneRun run(c.position);
        for (const char* name : all)
            EXPECT_EQ(run.Active(name), c.shown.count(name) > 0) << name;
        EXPECT_EQ(run.Sky(), c.sky);
        // The ground and grass take the light of the course's own sky, and keep their colours by day.
        GameController* gc = run.Controller();
        ASSERT_TRUE(gc->groundRenderer && gc->groundRenderer->material && gc->grassRenderer);
        const qe::Color white{1, 1, 1, 1};
        // Comparing the two answers tests both directions: under the day sky the colour must be
        // plain white, and under another sky it must not be.
        EXPECT_EQ(gc->groundRenderer->material->color == white, c.sky == day);
        EXPECT_EQ(gc->grassRenderer->tint == white, c.sky == day);
        // The off-screen square always carries the sky colour too.
        qe::SceneObject* square = run.Controller()->showBallPositionSquare;
        ASSERT_NE(square, nullptr);
        auto* mr = square->GetComponent<qe::MeshRenderer>();
        ASSERT_TRUE(mr && mr->material);
        if (c.position != 0) {
            EXPECT_EQ(mr->material->color, c.sky);
        }
    }
}

TEST_F(MainSceneTest, NightLayersTakeTheCourseColours) {
    struct Case {
        int position;
        qe::Color layers, gradient;
    };
    // The layer colours are the same bytes as the camera's sky on these two positions in the
    // scenery test, so the layers blend into the background. Changing a night sky means changing
    // both places. The gradient has its own colour.
    for (Case c : {Case{198, qe::Color::FromBytes(20, 76, 165), qe::Color::FromBytes(219, 112, 254)},
                   Case{199, qe::Color::FromBytes(0, 8, 60), qe::Color::FromBytes(3, 23, 184)}}) {
        SceneRun run(c.position);
        GameController* gc = run.Controller();
        EXPECT_EQ(gc->starsBottomSprRenderer->color, c.layers);
        EXPECT_EQ(gc->starsTopAreaHideSprRenderer->color, c.layers);
        EXPECT_EQ(gc->starsGradientSprRenderer->color, c.gradient);
        // FromBytes is given three values here, so this makes sure the expected colour, and with
        // it the layers just compared, is opaque.
        EXPECT_FLOAT_EQ(c.layers.a, 1.0f);
    }
}

TEST_F(MainSceneTest, BirdSetsOffBesideTheLeftBoxNearTheTop) {
    SceneRun run(3);
    GameController* gc = run.Controller();
    qe::SceneObject* bird = run.Obj("BirdFlying");
    ASSERT_TRUE(bird && bird->ActiveSelf());
    // The left box had not moved yet when the bird was placed.
    const float sceneLeftX = -10;
    // With these sizes topX is 80 and topY is 27 * 36 = 972, nine tenths of the way up. The
    // division comes first and drops its remainder: a height of 1100 would also give 972, not 990.
    const int topX = 1920 / 24, topY = (1080 / 40) * 36;  // whole pixels, as the game takes them
    // Only the height is taken from this point, less one unit. The bird's x comes from the left
    // box instead, -10 + 2 = -8.
    const float y = run.game.engine.mainCamera
                        ->ScreenToWorldPoint({static_cast<float>(topX), static_cast<float>(topY), 4})
                        .y -
                    1;
    EXPECT_FLOAT_EQ(bird->transform().Position().x, sceneLeftX + 2);
    EXPECT_FLOAT_EQ(bird->transform().Position().y, y);
    // One frame is enough to move the left box away from -10, which is why the bird's place is
    // checked before any frame has run.
    run.game.RunFrames(1);
    EXPECT_NE(gc->borderColliderLeft->transform().Position().x, sceneLeftX);
}

// The box's area in world units.
struct Area {
    float xMin, xMax, yMin, yMax;
};
// Adds the collider's offset to the object's position and goes half the size each way: position 0,
// offset 1 and size 4 give -1 to 3. Scale and rotation are not taken into account, so it suits
// only boxes without either. The object must have a BoxCollider2D, as there is no null check.
Area AreaOf(qe::SceneObject* o) {
    auto* box = o->GetComponent<qe::BoxCollider2D>();
    qe::Vector3 p = o->transform().Position();
    return {p.x + box->offset.x - box->size.x / 2, p.x + box->offset.x + box->size.x / 2,
            p.y + box->offset.y - box->size.y / 2, p.y + box->offset.y + box->size.y / 2};
}

TEST_F(MainSceneTest, BoxesWaitJustOutsideTheScreenOnEveryShape) {
    // The first entry names its type and the others take theirs from it. The shapes run from a
    // square to wider than 2:1.
    for (auto [w, h] : {std::pair{1920, 1080}, {2400, 1080}, {1440, 1080}, {1080, 1080}, {2960, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SceneRun run(0, w, h);
        // The boxes are moved to the screen's edges during a frame; straight after loading they
        // still stand where the scene put them.
        run.game.RunFrames(1);
        qe::Camera* cam = run.game.engine.mainCamera;
        const qe::Vector3 lo = cam->ScreenToWorldPoint({0, 0, 0});
        const qe::Vector3 hi = cam->ScreenToWorldPoint({static_cast<float>(w), static_cast<float>(h), 0});
        GameController* gc = run.Controller();
        // These distances run from the screen's edge to the box object's position, not to the side
        // of its area. A left edge at -8.35 would put the box at -11.25.
        EXPECT_FLOAT_EQ(gc->borderColliderLeft->transform().Position().x, lo.x - 2.9f);
        EXPECT_FLOAT_EQ(gc->borderColliderRight->transform().Position().x, hi.x + 2.9f);
        EXPECT_FLOAT_EQ(gc->borderColliderBottom->transform().Position().y, lo.y - 1.4f);
        for (qe::SceneObject* box :
             {gc->borderColliderLeft, gc->borderColliderRight, gc->borderColliderBottom}) {
            SCOPED_TRACE(box->name);
            EXPECT_EQ(box->tag, "BorderBoxCollider");
            EXPECT_TRUE(box->GetComponent<qe::BoxCollider2D>()->isTrigger);
            Area a = AreaOf(box);
            // Two areas overlap only if they do so on both axes. A side box may share the screen's
            // whole height and still be outside, and areas that merely touch do not count.
            const bool overlaps = a.xMax > lo.x && a.xMin < hi.x && a.yMax > lo.y && a.yMin < hi.y;
            EXPECT_FALSE(overlaps);
        }
        // A ball touches the bottom box (its collider plus the box's skin) only once its picture
        // has left the screen: a ball partly in sight is never sent back.
        const qe::SceneObject* ball = run.Obj("GolfBall");
        ASSERT_NE(ball, nullptr);
        float pictureBelowCentre = 0;  // the ball's own picture and the ring drawn around it
        for (const char* part : {"GolfBall", "GolfBallRing"}) {
            const qe::SceneObject* o = run.Obj(part);
            const auto* picture = o ? o->GetComponent<qe::SpriteRenderer>() : nullptr;
            ASSERT_TRUE(picture && picture->sprite) << part;
            // Distance from the ball's centre down to the lower edge of this picture: how far the
            // part sits below the ball, plus the share of the picture under its pivot. A picture
            // 0.4 high with its pivot at 0.5 gives 0.2, or 0.3 if it sits 0.1 lower. The larger of
            // the two parts counts.
            const float below = ball->transform().Position().y - o->transform().Position().y +
                                picture->sprite->WorldHeight() * picture->sprite->pivotY;
            pictureBelowCentre = std::max(pictureBelowCentre, below);
        }
        const auto* collider = ball->GetComponent<qe::CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        const float reach = collider->radius + 0.01f;
        // The left side is the height of the ball's centre when it first touches the box. It has
        // to be at least the picture's lower extent under the screen's bottom edge, which clears
        // the upper half too as long as the picture reaches no further up than down.
        EXPECT_LE(AreaOf(gc->borderColliderBottom).yMax + reach, lo.y - pictureBelowCentre);
        // Together they close the sides and the bottom of the playing area.
        EXPECT_LE(AreaOf(gc->borderColliderBottom).xMin, AreaOf(gc->borderColliderLeft).xMin);
        // The bottom box spans the outer sides of both side boxes, so there is no gap at the
        // corners. The left box also reaches down to it, and at least 5 units above the top of the
        // screen.
        EXPECT_GE(AreaOf(gc->borderColliderBottom).xMax, AreaOf(gc->borderColliderRight).xMax);
        EXPECT_LE(AreaOf(gc->borderColliderLeft).yMin, AreaOf(gc->borderColliderBottom).yMax);
        EXPECT_GE(AreaOf(gc->borderColliderLeft).yMax, hi.y + 5);
    }
}

TEST_F(MainSceneTest, BuildFillsTheGroundAndPlacesTeeCupAndFlag) {
    struct Case {
        int position, rows, triangles;
    };
    // Six points are added to the rows, and an outline of n points splits into n - 2 triangles: 10
    // rows give 16 points and 14 triangles, 49 rows give 55 and 53.
    for (Case c : {Case{0, 10, 14}, Case{99, 22, 26}, Case{163, 49, 53}}) {
        SCOPED_TRACE(c.position);
        SceneRun run(0);
        PlatformController* pc = run.Platform();
        ASSERT_NE(pc, nullptr);
        // The scene has already built position 0, so the counts below also show that nothing of
        // that ground is left in the new mesh.
        pc->GeneratePlatform(c.position);
        // Ties the case to the table: if a course gains or loses rows, the test stops here and not
        // at a puzzling mesh count.
        ASSERT_EQ(LevelTable()[static_cast<size_t>(c.position)].rowCount, c.rows);
        ASSERT_TRUE(pc->mesh);
        // The list holds three indices for each triangle, so 14 triangles make 42 entries.
        EXPECT_EQ(pc->mesh->triangles.size(), static_cast<size_t>(3 * c.triangles));
        EXPECT_EQ(pc->mesh->vertices.size(), static_cast<size_t>(c.rows + 6));
        // The loop below indexes both lists with one counter, so unequal lengths must end the test
        // first. Texture coordinates equal to the points keep the texture at one scale on all
        // courses instead of stretching it.
        ASSERT_EQ(pc->mesh->uv.size(), pc->mesh->vertices.size());
        for (size_t i = 0; i < pc->mesh->uv.size(); ++i)
            EXPECT_EQ(pc->mesh->uv[i], pc->mesh->vertices[i].xy());
        EXPECT_EQ(pc->testEdge->PointCount(), c.rows + 6);
        // The collider's line starts at the lower left corner and ends at the lower right one. The
        // first point is not repeated at the end, so the underside stays open.
        EXPECT_EQ(pc->testEdge->Points().front(), qe::Vector2(-15, -7));
        EXPECT_EQ(pc->testEdge->Points().back(), qe::Vector2(15, -7));
        EXPECT_EQ(run.Obj("Platform")->GetComponent<qe::MeshFilter>()->mesh, pc->mesh);
        EXPECT_EQ(pc->pos, c.position);
    }
}

TEST_F(MainSceneTest, FirstCourseMarkersSitOnTheirRows) {
    SceneRun run(0);
    // The tee marker and the stroke area share one point. The checker sits at the cup's bottom,
    // 0.44 below the tee's level, and the flag stands 0.23 to the right of the cup's middle.
    EXPECT_EQ(run.Obj("GolfBallPivotPoint")->transform().Position(), qe::Vector3(-7, 0, 0));
    EXPECT_EQ(run.Obj("StrokeArea")->transform().Position(), qe::Vector3(-7, 0, 0));
    EXPECT_EQ(run.Obj("BallInTheHoleChecker")->transform().Position(), qe::Vector3(0, -0.44f, 0));
    EXPECT_EQ(run.Obj("FlagYellow")->transform().Position(), qe::Vector3(0.23f, 0, -0.1f));
    qe::SceneObject* checker = run.Obj("BallInTheHoleChecker");
    EXPECT_TRUE(checker->ActiveSelf());
    EXPECT_EQ(checker->tag, "BallInTheHole");
    // The checker's area starts at the cup bottom and holds a ball resting there.
    Area a = AreaOf(checker);
    EXPECT_NEAR(a.yMin, -0.44f, 1e-5f);
    // A resting ball has its centre kRest above the cup's bottom, so twice kRest reaches its top:
    // the area must be taller than the whole ball.
    EXPECT_GT(a.yMax, -0.44f + 2 * kRest);
}

TEST_F(MainSceneTest, BallRestsOnTheTeeAfterEveryBuild) {
    SceneRun run(0);
    PlatformController* pc = run.Platform();
    qe::SceneObject* ball = pc->golfBall;
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<qe::Rigidbody2D>();
    // One scene is rebuilt four times, and the ball is set moving, spinning and tilted before each
    // build. A build that forgot to reset any of these would be caught below.
    for (int position : {0, 104, 163, 199}) {
        SCOPED_TRACE(position);
        // A ball still flying from the last course comes back still and upright.
        body->SetVelocity({3, -2});
        body->SetAngularVelocity(90);
        ball->transform().SetRotation(qe::Quaternion::AngleAxisZ(40));
        pc->GeneratePlatform(position);
        qe::Vector3 tee = run.Obj("GolfBallPivotPoint")->transform().Position();
        qe::Vector3 p = ball->transform().Position();
        EXPECT_EQ(p.x, tee.x);
        // The height is a sum and gets a float comparison, while x is copied from the tee and has
        // to match exactly.
        EXPECT_FLOAT_EQ(p.y, tee.y + kRest);
        EXPECT_EQ(body->velocity(), qe::Vector2(0, 0));
        EXPECT_EQ(body->angularVelocity(), 0);
        EXPECT_EQ(ball->transform().Rotation(), qe::Quaternion::Identity());
    }
    // And it stays there: the tee is solid ground.
    pc->GeneratePlatform(0);
    // A second of physics shows that the ground under the tee holds the ball: it may sink by the
    // overlap, hardly rise, and not roll off sideways.
    run.game.RunFrames(60);
    // At most Box2D's resting overlap (0.005) below where it was put.
    EXPECT_GE(ball->transform().Position().y, kRest - 0.0051f);
    EXPECT_LE(ball->transform().Position().y, kRest + 1e-4f);
    EXPECT_NEAR(ball->transform().Position().x, -7, 2e-3f);
}

TEST_F(MainSceneTest, DroppedBallComesToRestOnTheGround) {
    SceneRun run(0);
    qe::SceneObject* ball = run.Platform()->golfBall;
    auto* body = ball->GetComponent<qe::Rigidbody2D>();
    // Dropped between the tee at x = -7 and the cup at x = 0, so the ball has to bounce and settle
    // on open ground.
    ball->transform().SetPosition({-4, 1.5f, 0});
    body->SetVelocity({0, 0});
    // At rest: still for half a second on end, not just at the turn of a bounce.
    int stillFrames = 0;
    ASSERT_TRUE(run.game.RunUntil(
        [&] {
            // A single faster frame sets the count back to 0, so 30 means half a second without a
            // break. The wait gives up after 900 frames, 15 seconds.
            stillFrames = body->velocity().Magnitude() < 1e-3f ? stillFrames + 1 : 0;
            return stillFrames >= 30;
        },
        900));
    // Box2D settles a resting contact at its linear slop (0.005) of overlap, not above the line.
    EXPECT_NEAR(ball->transform().Position().y, kRest - 0.005f, 1e-3f);
    // The ball must neither roll back as far as the tee nor get to the cup, where the expected
    // height would be a different one.
    EXPECT_GT(ball->transform().Position().x, -7);
    EXPECT_LT(ball->transform().Position().x, -0.17f);
}

TEST_F(MainSceneTest, GroundTriggerArmsAndSettlesTheImpactSound) {
    SceneRun run(0);
    PlatformController* pc = run.Platform();
    BallController* ball = pc->ballController;
    ASSERT_NE(ball, nullptr);
    // Two plain colliders that differ in their tag stand in for the real triggers. The handlers
    // are called directly and no frame is run, so the physics has no part in the result.
    qe::SceneObject* env = run.game.engine.scenes.ActiveScene()->CreateObject("Env");
    env->tag = "BallEnvChecker";
    auto* envBox = env->AddComponent<qe::BoxCollider2D>();
    qe::SceneObject* other = run.game.engine.scenes.ActiveScene()->CreateObject("Other");
    other->tag = "BorderBoxCollider";
    auto* otherBox = other->AddComponent<qe::BoxCollider2D>();

    // Set by hand, because the first check is about a value being left alone and needs a known one
    // to start from.
    ball->stay = true;
    pc->OnTriggerEnter2D(*otherBox);
    EXPECT_TRUE(ball->stay);  // another trigger arriving changes nothing
    pc->OnTriggerEnter2D(*envBox);
    EXPECT_FALSE(ball->stay);
    pc->OnTriggerExit2D(*otherBox);
    EXPECT_TRUE(ball->stay);  // any trigger leaving settles it
    // Arriving and leaving with the same collider ends where it began, with stay set.
    pc->OnTriggerEnter2D(*envBox);
    pc->OnTriggerExit2D(*envBox);
    EXPECT_TRUE(ball->stay);
}

TEST_F(MainSceneTest, EndlessShowsTheInfinitySignAndNoScenery) {
    qe::GameDriver game(1920, 1080, 1, RegisterGameScenes);
    // SceneRun would set a course number, so this test fills in the options itself and leaves the
    // course at its default.
    StartOptions start;
    start.endless = true;
    ApplyStartOptions(start);
    game.Load("MainScene");
    auto* gc = game.Find<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->posLvl, 0);
    EXPECT_FALSE(game.Object("ActualLevelOfMaxLevel")->ActiveSelf());
    EXPECT_TRUE(game.Object("InfinityObj")->ActiveSelf());
    // Each object is looked up and used without a null check: the scenery has to exist in an
    // endless game too, just switched off.
    for (const char* name : {"Rain", "Snow", "MoonObj", "StarsBottom", "BirdFlying", "Lvl27Water"})
        EXPECT_FALSE(game.Object(name)->ActiveSelf()) << name;
    EXPECT_EQ(game.engine.mainCamera->backgroundColor, qe::Color::Hex(0x8FD3F4));
    // Without a chosen course there must still be ground to play on.
    EXPECT_TRUE(game.Find<PlatformController>()->mesh);
}

TEST_F(MainSceneTest, DirectStartWithoutACoursePlaysTheFirst) {
    qe::GameDriver game(1920, 1080, 1, RegisterGameScenes);
    // No start options are applied here, so the result depends on a new driver keeping nothing
    // from the options of earlier tests. The 14 triangles checked below are those of position 0.
    game.Load("MainScene");
    auto* gc = game.Find<GameController>();
    EXPECT_EQ(gc->posLvl, 0);
    EXPECT_EQ(gc->textActualLevelOfMaxLevel->text, "1/100");
    EXPECT_EQ(game.Find<PlatformController>()->mesh->triangles.size(), 3u * 14u);
}

TEST_F(MainSceneTest, FrameRateHeldAndBackKeyOnlyOnThePhone) {
    for (bool android : {false, true}) {
        SCOPED_TRACE(android);
        SceneRun run(0);
        int sent = 0;
        run.game.engine.isAndroid = android;
        // Counts how often the game asks to go to the background, so a request repeated over the
        // frames that follow the key would show up as 2.
        run.game.engine.onMoveToBackground = [&] { ++sent; };
        run.game.RunFrames(2);
        EXPECT_EQ(run.game.engine.time.targetFrameRate, 60);
        // Overwriting the rate shows that the game goes on setting it: a value set once at the
        // start would stay at 30.
        run.game.engine.time.targetFrameRate = 30;
        run.game.BackKey();
        run.game.RunFrames(2);
        EXPECT_EQ(run.game.engine.time.targetFrameRate, 60);
        // The phone gets exactly one request and the desktop none, and on both the scene stays
        // loaded.
        EXPECT_EQ(sent, android ? 1 : 0);
        EXPECT_EQ(run.game.engine.scenes.ActiveSceneName(), "MainScene");
    }
}

}  // namespace
}  // namespace qarvel
