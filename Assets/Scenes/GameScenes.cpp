/*
 * Gives the engine a build function for each scene name and turns start options into the global
 * mode, course position and pack range. ApplyStartOptions has to run before FirstSceneName, which
 * looks at the startsInCourse flag it sets; while that flag is false the run begins at the house
 * ads.
 */
#include "Assets/Scenes/GameScenes.h"

#include "Assets/Courses/LevelTable.h"
#include "Assets/Scenes/DemoScene.h"
#include "Assets/Scenes/HouseAdsScene.h"
#include "Assets/Scenes/InitializeScene.h"
#include "Assets/Scenes/LevelManagerScene.h"
#include "Assets/Scenes/MainScene.h"
#include "Assets/Scenes/PackCompletedScene.h"
#include "Assets/Scenes/UIDemoScene.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Engine/Core/Engine.h"

namespace qarvel {

namespace {
constexpr int kPackSize = 100;
}  // namespace

void RegisterGameScenes(qe::Engine& engine) {
    engine.scenes.Register(SceneNames::DemoScene, BuildDemoScene);
    engine.scenes.Register(SceneNames::UIDemo, BuildUIDemoScene);
    engine.scenes.Register(SceneNames::HouseAds, BuildHouseAdsScene);
    engine.scenes.Register(SceneNames::MainScene, BuildMainScene);
    engine.scenes.Register(SceneNames::Initialize, BuildInitializeScene);
    engine.scenes.Register(SceneNames::LevelManager, BuildLevelManagerScene);
    engine.scenes.Register(SceneNames::Pack1Completed, BuildPack1CompletedScene);
    engine.scenes.Register(SceneNames::Pack2Completed, BuildPack2CompletedScene);
}

std::string FirstSceneName() {
    return runState.startsInCourse ? SceneNames::MainScene : SceneNames::HouseAds;
}

void ApplyStartOptions(const StartOptions& options) {
    // Endless wins over a course number given with it. It has no course position, hence -1, and
    // the pack range stays as it was.
    if (options.endless) {
        GlobalStaticVariables::tmpModeEndless = true;
        GlobalStaticVariables::tmpLastLevelPosition = -1;
        runState.startsInCourse = true;
        return;
    }
    // A course as the player numbers it, 1..200; anything else leaves the run as it starts.
    if (options.course < 1 || options.course > kCourseCount) return;
    // Positions count from 0 and the end of a range is exclusive: course 100 is position 99 in 0
    // to 100, course 101 is position 100 in 100 to 200.
    const int position = options.course - 1;
    GlobalStaticVariables::tmpModeEndless = false;
    GlobalStaticVariables::tmpLastLevelPosition = position;
    GlobalStaticVariables::tmpLevelStartNumber = position < kPackSize ? 0 : kPackSize;
    GlobalStaticVariables::tmpLevelEndNumber = position < kPackSize ? kPackSize : 2 * kPackSize;
    runState.startsInCourse = true;
}

}  // namespace qarvel
