#pragma once
// The whole game, headless, started the way a run starts, with helpers to reach the in-level pieces,
// tap interface elements as a player would and read what the store holds on disk.
#include <functional>
#include <string>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/GameController.h"
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace qarvel::outcometest {

// A progress string from a prefix, the rest locked.
inline std::string Prog(const std::string& head) {
    return head + std::string(200 - head.size(), '-');
}

class OutcomeGame {
public:
    explicit OutcomeGame(int width = 1920, int height = 1080) : game(width, height, 1, RegisterGameScenes) {}

    qe::GameDriver game;

    qe::PlayerPrefs& Prefs() { return game.prefs(); }
    std::string Progress() { return Prefs().GetString(PrefsKeys::LvlsPrefs, ""); }
    char ProgressAt(int pos) { return Progress().at(static_cast<size_t>(pos)); }
    // What the store file holds now, as a restart would read it: only flushed values are there.
    std::string OnDisk(const std::string& key) {
        qe::PlayerPrefs disk(Prefs().FilePath());
        return disk.HasKey(key) ? (key == PrefsKeys::StarsEndlessCounter ? std::to_string(disk.GetInt(key))
                                                                         : disk.GetString(key))
                                : std::string("<absent>");
    }

    // The start-up scene first, as in a run, so the sound manager every scene shares exists.
    void Boot() {
        game.Load("Initialize");
        game.RunFrames(1);
    }

    // The game scene on a pack course, as the menu starts it; `training` sets the stored run flag.
    void StartCourse(int pos, const std::string& progress, bool training = false) {
        Prefs().SetString(PrefsKeys::LvlsPrefs, progress);
        Prefs().SetString(PrefsKeys::LevelsTraining, training ? "true" : "false");
        GlobalStaticVariables::tmpModeEndless = false;
        GlobalStaticVariables::tmpLastLevelPosition = pos;
        GlobalStaticVariables::tmpLevelStartNumber = pos < 100 ? 0 : 100;
        GlobalStaticVariables::tmpLevelEndNumber = pos < 100 ? 100 : 200;
        game.Load("MainScene");
        game.RunFrames(2);
    }
    void StartEndless(int storedCount) {
        Prefs().SetInt(PrefsKeys::StarsEndlessCounter, storedCount);
        Prefs().SetString(PrefsKeys::LevelsTraining, "false");
        GlobalStaticVariables::tmpModeEndless = true;
        GlobalStaticVariables::tmpLastLevelPosition = -1;
        game.Load("MainScene");
        game.RunFrames(2);
    }

    BallController& Ball() { return *game.Find<BallController>(); }
    LevelOutcome& Outcome() { return *game.Find<LevelOutcome>(); }
    ArrowController& Arrow() { return *game.Find<ArrowController>(); }
    GameManager& Manager() { return *game.Find<GameManager>(); }

    // The ball is holed after `strokes` shots: what the hole check does, without playing the shots.
    void Hole(int strokes) {
        BallController& ball = Ball();
        ball.strokeCounter = strokes;
        ball.ballInTheHole = false;
        ball.ballInTheHoleStopped = true;
        Arrow().arrowActive = false;
        Manager().HideUIs();
        Outcome().CompletionStep();
    }

    qe::SceneObject* Obj(const std::string& name) { return game.Object(name); }
    // The first object of that name below `parent`.
    static qe::SceneObject* Child(qe::SceneObject* parent, const std::string& name) {
        if (!parent) {
            return nullptr;
        }
        for (qe::SceneObject* c : parent->Children()) {
            if (c->name == name) {
                return c;
            }
            if (qe::SceneObject* found = Child(c, name)) {
                return found;
            }
        }
        return nullptr;
    }
    static bool Shown(const qe::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    // A tap in the middle of a button made by the scene (its face takes the press).
    void Tap(qe::SceneObject* button) {
        qe::SceneObject* face = Child(button, "Face");
        qe::SceneObject* target = face ? face : button;
        const qe::Rect r = target->GetComponent<qe::RectTransform>()->ScreenRect();
        game.TapScreen(r.Center());
    }
    void TapIn(const std::string& parent, const std::string& button) { Tap(Child(Obj(parent), button)); }

    // The sounds played since the start, by name.
    std::vector<qe::AudioMixer::PlayRecord> Played(const std::string& clip) const {
        std::vector<qe::AudioMixer::PlayRecord> out;
        for (const auto& r : game.engine.audio().Played()) {
            if (r.clip == clip) {
                out.push_back(r);
            }
        }
        return out;
    }

    std::string SceneName() const { return game.engine.scenes.ActiveSceneName(); }
    long long Loads() const { return game.engine.scenes.LoadCount(); }
    double Now() const { return game.engine.time.realtimeSinceStartup; }
    // Runs frames until the condition holds; the real time it took, or -1.
    double SecondsUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        const double from = Now();
        return game.RunUntil(condition, maxFrames) ? Now() - from : -1;
    }
};

}  // namespace qarvel::outcometest
