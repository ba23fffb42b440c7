#pragma once
// The ground of the course being played: turns one level-table entry into the filled ground mesh, the
// collision edge along its outline, and the places of the tee, stroke area, hole checker and flag.
#include <array>
#include <memory>
#include <vector>

#include "Assets/Courses/LevelTable.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Scripts/ScriptsGlobal/Triangulator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class SceneObject;
class EdgeCollider2D;
class Collider2D;
class Mesh;
class MeshFilter;
}  // namespace qe

namespace qarvel {

class BallController;

class PlatformController : public qe::Component {
public:
    // The flag stands just in front of the ground plane.
    static constexpr float kFlagZ = -0.1f;

    // The level table: one shared constant copy for the whole run.
    const std::array<PlatformEntry, kCourseCount>& platforms = LevelTable();

    // Endless mode: the height band of a random course's tee and cup, and how often a table course
    // is mixed in.
    float minYPos = -1.5f;
    float maxYPos = 3.25f;
    int someOriginalLevelsCounterMax = 10;
    // Shared by every load of the game scene for the whole run (kept in the run state): the table
    // positions not yet used in endless mode, and the endless courses since the last table course.
    static inline std::vector<int>& someOriginalLevelsIndexes = runState.someOriginalLevelsIndexes;
    static inline int& someOriginalLevelsCounter = runState.someOriginalLevelsCounter;
    // The random outline under construction in endless mode.
    std::vector<qe::Vector2> platformVertices;

    // Scene references.
    BallController* ballController = nullptr;
    qe::SceneObject* golfBall = nullptr;
    qe::SceneObject* golfBallPivotPoint = nullptr;
    qe::SceneObject* strokeArea = nullptr;
    qe::SceneObject* flagYellow = nullptr;
    qe::SceneObject* ballInTheHoleChecker = nullptr;

    // State of the last build.
    int pos = 0;
    std::vector<std::array<float, 3>> platformTemp;  // (N + 6) rows of (code, x, y)
    std::vector<qe::Vector2> vertices2D;
    std::vector<qe::Vector2> tempArray;
    qe::EdgeCollider2D* testEdge = nullptr;
    std::unique_ptr<Triangulator> tr;
    std::shared_ptr<qe::Mesh> mesh;
    qe::MeshFilter* filter = nullptr;

    void Awake() override;

    // Builds table course `platformSelect` (0..199). Any other value is refused and changes nothing.
    void GeneratePlatform(int platformSelect);
    // Builds the next endless course: a random one, or every tenth time (the eleventh at first) a
    // table course not yet used in this run.
    void GenerateRandomPlatform();
    // Appends up to rndPoints random surface points, x in [minXValue, maxXValue] left to right and y in
    // [rndBallHoleYPos, rndBallHoleYPos + 1]; equal x values make one point.
    void AddRandomPoints(int rndPoints, float minXValue, float maxXValue, float rndBallHoleYPos);
    // Random courses are placed on whole tenths: v rounded to one decimal, ties to the even tenth.
    static float RoundToTenth(float v);

    void OnTriggerEnter2D(qe::Collider2D& other) override;
    void OnTriggerExit2D(qe::Collider2D& other) override;

private:
    // Common opening of every build: the hole checker on, the old ground gone, the ball stilled.
    void BeginBuild();
    // Puts the ball on the tee object: still, upright, resting on the ground line.
    void PlaceBallOnTee();
    // The edge, the triangulation and the mesh, from vertices2D.
    void FinishBuild();
    // A new random outline with its tee and cup, finished like a table course.
    void BuildRandomCourse();
};

}  // namespace qarvel
