// Endless mode: random courses with a flat tee on the left and a cup on the right, and the table
// courses mixed in among them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qarvel {

namespace {

// The cup of a random course: the table's cup shape, with the rim running on flat to the right.
constexpr float kCupHalfWidth = 0.17f;
constexpr float kCupWallBottom = 0.09f;
constexpr float kCupDepth = 0.44f;
constexpr float kFlagOffset = 0.23f;
constexpr float kRimEnd = 0.5f;
// Half the flat stretch the ball starts on.
constexpr float kTeeHalfWidth = 0.5f;

}  // namespace

float PlatformController::RoundToTenth(float v) {
    // Done by hand rather than with the FPU's rounding mode, which other code could have changed.
    const float scaled = v * 10.0f;
    const float down = std::floor(scaled);
    const float rest = scaled - down;
    float whole = down;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.0f) != 0.0f)) {
        whole = down + 1.0f;
    }
    return whole / 10.0f;
}

void PlatformController::GenerateRandomPlatform() {
    if (someOriginalLevelsIndexes.empty()) {
        someOriginalLevelsIndexes.reserve(platforms.size());
        for (int i = 0; i < static_cast<int>(platforms.size()); ++i) {
            someOriginalLevelsIndexes.push_back(i);
        }
    }
    ++someOriginalLevelsCounter;
    if (someOriginalLevelsCounter >= someOriginalLevelsCounterMax) {
        someOriginalLevelsCounter = 0;
        const int k = engine().random.Range(0, static_cast<int>(someOriginalLevelsIndexes.size()));
        const int position = someOriginalLevelsIndexes[static_cast<size_t>(k)];
        someOriginalLevelsIndexes.erase(someOriginalLevelsIndexes.begin() + k);
        GeneratePlatform(position);
        return;
    }
    BuildRandomCourse();
}

void PlatformController::BuildRandomCourse() {
    BeginBuild();
    // A second build on the same ground (a bound control) starts a new outline instead of appending
    // a second one that would cross the first.
    platformVertices.clear();
    qe::Random& random = engine().random;

    platformVertices.insert(platformVertices.end(), kFrameLeft.begin(), kFrameLeft.end());

    // The order of the draws fixes which course a seed gives.
    const float r1 = random.Range(-7.0f, -5.0f);
    const float r2 = random.Range(minYPos, maxYPos);
    const float teeX = RoundToTenth(r1), teeY = RoundToTenth(r2);
    const float r3 = random.Range(2.0f, 7.0f);
    // Clamped by hand: a band set upside down in the scene must not be undefined behaviour.
    const float r4 = std::max(minYPos, std::min(random.Range(teeY - 3.0f, teeY + 3.0f), maxYPos));
    const float holeX = RoundToTenth(r3), holeY = RoundToTenth(r4);

    const int countLeft = random.Range(1, 3);
    AddRandomPoints(countLeft, -13.0f, teeX - 1.0f, teeY);

    platformVertices.push_back({teeX - kTeeHalfWidth, teeY});
    if (strokeArea) {
        strokeArea->transform().SetPosition({teeX, teeY, 0});
    }
    if (golfBallPivotPoint) {
        golfBallPivotPoint->transform().SetPosition({teeX, teeY, 0});
    }
    platformVertices.push_back({teeX + kTeeHalfWidth, teeY});

    const int countMiddle = random.Range(2, 8);
    AddRandomPoints(countMiddle, teeX + 2.0f, holeX - 1.0f, (teeY + holeY) * 0.5f);

    platformVertices.push_back({holeX - kCupHalfWidth, holeY + kCupDepth});
    platformVertices.push_back({holeX - kCupHalfWidth, holeY + kCupWallBottom});
    platformVertices.push_back({holeX, holeY});
    if (ballInTheHoleChecker) {
        ballInTheHoleChecker->transform().SetPosition({holeX, holeY, 0});
    }
    platformVertices.push_back({holeX + kCupHalfWidth, holeY + kCupWallBottom});
    platformVertices.push_back({holeX + kCupHalfWidth, holeY + kCupDepth});
    if (flagYellow) {
        flagYellow->transform().SetPosition({holeX + kFlagOffset, holeY + kCupDepth, kFlagZ});
    }
    platformVertices.push_back({holeX + kRimEnd, holeY + kCupDepth});

    const int countRight = random.Range(1, 3);
    AddRandomPoints(countRight, holeX + 1.0f, 13.0f, holeY);

    platformVertices.insert(platformVertices.end(), kFrameRight.begin(), kFrameRight.end());

    vertices2D = platformVertices;
    PlaceBallOnTee();
    FinishBuild();
}

void PlatformController::AddRandomPoints(int rndPoints, float minXValue, float maxXValue,
                                         float rndBallHoleYPos) {
    if (rndPoints <= 0) {
        return;
    }
    qe::Random& random = engine().random;
    std::vector<float> xs(static_cast<size_t>(rndPoints));
    for (float& x : xs) {
        x = random.Range(minXValue, maxXValue);
    }
    std::sort(xs.begin(), xs.end());
    // Equal x values make one point (the last of them) rather than two stacked on one another.
    for (size_t k = 0; k < xs.size(); ++k) {
        if (k + 1 < xs.size() && xs[k + 1] == xs[k]) {
            continue;
        }
        platformVertices.push_back({xs[k], random.Range(0.0f, 1.0f) + rndBallHoleYPos});
    }
}

}  // namespace qarvel
