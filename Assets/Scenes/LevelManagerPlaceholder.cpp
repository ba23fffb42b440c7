/*
 * Shows two course packs and endless mode as cards and starts the chosen one. Cards and play
 * buttons both take the progress from StoredProgress and ask CourseToPlay, so a card shows the
 * course its button starts as long as the progress is unchanged. A press sets the mode, and for a
 * pack its range, in GlobalStaticVariables; StartCourse then adds the position and loads the main
 * scene after a delay. sceneChangePending shuts out further presses once that has begun.
 */
#include "Assets/Scenes/LevelManagerPlaceholder.h"
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"

#include <string>

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {

std::string StoredProgress(const qe::Engine& engine) {
    return ProgressString::Repaired(engine.prefs().GetString(PrefsKeys::LvlsPrefs, ""));
}

}  // namespace

// Writes the starting progress only when the key is missing, so a returning player's string is not
// overwritten.
void LevelManagerPlaceholder::Awake() {
    qe::PlayerPrefs& prefs = engine().prefs();
    if (!prefs.HasKey(PrefsKeys::LvlsPrefs)) {
        prefs.SetString(PrefsKeys::LvlsPrefs, GlobalStaticVariables::levelsPrefs);
    }
}

void LevelManagerPlaceholder::Update() {
    // Compared each frame, so a rate changed elsewhere is put back at the next update.
    if (engine().time.targetFrameRate != targetFrameRate) {
        engine().time.targetFrameRate = targetFrameRate;
    }
    // Android's back button arrives as Escape; the handler may be unset, so it is tested before
    // the call.
    if (engine().isAndroid && engine().input.GetKeyDown(qe::KeyCode::Escape) && engine().onMoveToBackground) {
        engine().onMoveToBackground();
    }
}

// Returns a position counted from 0, or -1 for a bad range or a locked pack. The first open course
// comes first, then the first one below three stars, then the pack's first course. With nothing
// open in 100 to 200 and position 137 the first with only two stars, the result is 137, which the
// card shows as 138.
int LevelManagerPlaceholder::CourseToPlay(const std::string& progress, int start, int end) {
    const std::string s = ProgressString::Repaired(progress);
    // Checked before any indexing: a range past the end of the repaired string would read outside
    // it.
    if (start < 0 || end > static_cast<int>(s.size()) || start >= end) {
        return -1;
    }
    // A '-' in the pack's first place locks the whole pack, whatever follows it.
    if (s[static_cast<size_t>(start)] == '-') {
        return -1;
    }
    const int open = ProgressString::FirstOpenCourse(s, start, end);
    if (open >= 0) {
        return open;
    }
    for (int i = start; i < end; ++i) {
        if (s[static_cast<size_t>(i)] != '-' && ProgressString::Stars(s[static_cast<size_t>(i)]) < 3) {
            return i;
        }
    }
    return start;
}

void LevelManagerPlaceholder::ButtonPlayPack(int start, int end) {
    if (sceneChangePending) {
        return;
    }
    // Worked out afresh at the press, not taken from the card; the globals below change only once
    // a course is found.
    const int course = CourseToPlay(StoredProgress(engine()), start, end);
    if (course < 0) {
        return;
    }
    GlobalStaticVariables::tmpLevelStartNumber = start;
    GlobalStaticVariables::tmpLevelEndNumber = end;
    GlobalStaticVariables::tmpModeEndless = false;
    StartCourse(course);
}

void LevelManagerPlaceholder::ButtonPlayEndless() {
    if (sceneChangePending) {
        return;
    }
    GlobalStaticVariables::tmpModeEndless = true;
    StartCourse(-1);
}

void LevelManagerPlaceholder::StartCourse(int position) {
    ClickSound();
    GlobalStaticVariables::tmpFirstGameStart = false;
    GlobalStaticVariables::tmpLastLevelPosition = position;
    // Set before the coroutine starts, so a second press during the delay cannot start another
    // load.
    sceneChangePending = true;
    StartCoroutine(LoadNextScene(engine(), SceneNames::MainScene, kSceneChangeDelay));
}

// --- the scene ------------------------------------------------------------------------------------

namespace {
using namespace Widgets;
using qe::Procedural::IconId;

constexpr qe::Vector2 kCardSize{470, 520};
constexpr float kCardSpacing = 530;
constexpr float kCardsY = -10;
constexpr float kPlayButton = 170;
constexpr float kTitleY = -70;

// One pack's card: its range, the course its play button starts (or a padlock) and its stars.
void PackCard(qe::Scene& scene, qe::SceneObject* canvas, LevelManagerPlaceholder* menu,
              const std::string& progress, float x, int start, int end) {
    // Packs hold 100 courses: start 0 gives Pack1, start 100 gives Pack2.
    qe::SceneObject* card =
        Card(scene, "Pack" + std::to_string(start / 100 + 1), canvas, {x, kCardsY}, kCardSize);
    Label(scene, "Range", card, kTop, {0, -70}, {400, 80},
          std::to_string(start + 1) + " \u2013 " + std::to_string(end), 58, true, kText);
    const int course = LevelManagerPlaceholder::CourseToPlay(progress, start, end);
    if (course >= 0) {
        Label(scene, "NextCourse", card, kCenter, {0, 40}, {400, 170}, std::to_string(course + 1), 150, true,
              kText);
    } else {
        Icon(scene, "Padlock", card, IconId::Padlock, 150, kDisabled, {0, 40});
    }
    // Three stars a course, so a pack of 100 shows its sum out of 300.
    StarCount(scene, "Stars", card, {0, -110}, {300, 76},
              std::to_string(ProgressString::StarSum(progress, start, end)) + "/" +
                  std::to_string((end - start) * 3));
    RoundButton play = MakeRoundButton(scene, "ButtonPlay", card, kBottom, {0, -kPlayButton * 0.5f},
                                       kPlayButton, course >= 0 ? kPrimary : kDisabled, IconId::Play, kWhite,
                                       [menu, start, end] { menu->ButtonPlayPack(start, end); });
    play.button->interactable = course >= 0;
}

void EndlessCard(qe::Scene& scene, qe::SceneObject* canvas, LevelManagerPlaceholder* menu, float x) {
    qe::SceneObject* card = Card(scene, "Endless", canvas, {x, kCardsY}, kCardSize);
    Icon(scene, "Infinity", card, IconId::Infinity, 96, kText, {0, 190});
    Icon(scene, "Flag", card, IconId::Flag, 150, kPrimary, {0, 40});
    // A missing key counts as 0. Unlike a pack, endless mode has no maximum to show, so the count
    // stands alone.
    const int count = scene.engine().prefs().GetInt(PrefsKeys::StarsEndlessCounter, 0);
    StarCount(scene, "Stars", card, {0, -110}, {300, 76}, std::to_string(count));
    MakeRoundButton(scene, "ButtonPlay", card, kBottom, {0, -kPlayButton * 0.5f}, kPlayButton, kPrimary,
                    IconId::Play, kWhite, [menu] { menu->ButtonPlayEndless(); });
}

}  // namespace

void BuildLevelManagerPlaceholder(qe::Scene& scene) {
    AddSoundManager(scene);
    AddAdManager(scene);
    qe::SceneObject* canvas = MakeCanvas(scene, "Canvas", 0);
    MakeMenuBackdrop(scene, canvas);

    auto* menu = scene.CreateObject("LevelManager")->AddComponent<LevelManagerPlaceholder>();
    // The cards show the stored string as the play buttons will read it: repaired if it lost its shape,
    // a new player's when there is none yet.
    const std::string progress = StoredProgress(scene.engine());

    Label(scene, "Title", canvas, kTop, {0, kTitleY}, {1200, 110}, "Mini Golf Qarvel", 84, true, kText);

    // Ends are exclusive, so position 100 belongs to the second pack alone. Cards 470 wide at a
    // spacing of 530 leave gaps of 60.
    PackCard(scene, canvas, menu, progress, -kCardSpacing, 0, 100);
    PackCard(scene, canvas, menu, progress, 0, 100, 200);
    EndlessCard(scene, canvas, menu, kCardSpacing);
}

}  // namespace qarvel
