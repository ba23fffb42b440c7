// Writes PNGs of the in-level panels and the menus around them, headless, at one screen size, for
// checking their look: panel_shots OUT_DIR [WIDTH HEIGHT].
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsMain/ArrowController.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsMain/PlatformController.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"

namespace {

using qarvel::GlobalStaticVariables;
namespace PrefsKeys = qarvel::PrefsKeys;

// Carries the output folder, the picture size and the count of failed writes through the whole
// run. A failed picture does not stop the later ones; main turns the count into the exit status.
struct Shots {
    std::filesystem::path dir;
    int width, height;
    int failures = 0;

    // A fresh game for every picture, so no state leaks from one to the next.
    void Take(const std::string& name, const std::function<void(qe::GameDriver&)>& setUp) {
        // The seed is 1 for each picture, so a change in a picture does not come from a different
        // seed.
        qe::GameDriver game(width, height, 1, qarvel::RegisterGameScenes);
        setUp(game);
        // With the defaults, "playing" becomes playing_1920x1080.png, so runs at different sizes
        // can share one folder.
        const std::string path =
            (dir / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
        if (!game.backend.Screenshot(path)) {
            std::fprintf(stderr, "panel_shots: could not write %s\n", path.c_str());
            ++failures;
        } else {
            std::printf("%s\n", path.c_str());
        }
    }
};

// Pads a saved-progress string with '-' to 200 characters, one per course, counted from 0:
// "3332120" gets 193 dashes, and index 6 is its final 0. The head must not exceed 200 characters,
// as the unsigned subtraction would wrap round.
std::string Progress(const std::string& head) {
    return head + std::string(200 - head.size(), '-');
}

// Opens one course directly, without going through the menu. Positions below 100 get the range 0
// to 100, the others 100 to 200. Preferences and statics are set before Load so that the scene
// starts with them in place.
void StartCourse(qe::GameDriver& game, int pos, const std::string& progress, bool training = false) {
    game.prefs().SetString(PrefsKeys::LvlsPrefs, progress);
    game.prefs().SetString(PrefsKeys::LevelsTraining, training ? "true" : "false");
    GlobalStaticVariables::tmpLastLevelPosition = pos;
    GlobalStaticVariables::tmpLevelStartNumber = pos < 100 ? 0 : 100;
    GlobalStaticVariables::tmpLevelEndNumber = pos < 100 ? 100 : 200;
    game.Load("MainScene");
    game.RunSeconds(1.0);
}

// Puts the game in the state of a ball that has just been holed, without playing the shots, then
// runs the completion step itself. MainScene must already be loaded, because the four objects are
// looked up there and used at once.
void Hole(qe::GameDriver& game, int strokes) {
    auto* ball = game.Find<qarvel::BallController>();
    // The stroke count has to be in place before CompletionStep, which is called with the course
    // already marked as finished.
    ball->strokeCounter = strokes;
    ball->ballInTheHole = false;
    ball->ballInTheHoleStopped = true;
    game.Find<qarvel::ArrowController>()->arrowActive = false;
    game.Find<qarvel::GameManager>()->HideUIs();
    game.Find<qarvel::LevelOutcome>()->CompletionStep();
    // The panel is photographed after this further stretch of play, not on the frame where
    // completion begins.
    game.RunSeconds(3.5);
}

}  // namespace

int main(int argc, char** argv) {
    // Width and height come as a pair: a width alone is refused.
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: panel_shots OUT_DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    Shots shots{argv[1], 1920, 1080};
    if (argc == 4) {
        // atoi gives 0 for text that is not a number, so such a size is turned down by the range
        // check below.
        shots.width = std::atoi(argv[2]);
        shots.height = std::atoi(argv[3]);
        if (shots.width <= 0 || shots.height <= 0 || shots.width > 8192 || shots.height > 8192) {
            std::fprintf(stderr, "panel_shots: the size must be 1..8192 pixels each way\n");
            return 2;
        }
    }
    // With an error code the call does not throw; a folder that cannot be made shows up as failed
    // pictures, each counted by Take.
    std::error_code ec;
    std::filesystem::create_directories(shots.dir, ec);

    shots.Take("playing", [](auto& g) { StartCourse(g, 6, Progress("3332120")); });
    shots.Take("training", [](auto& g) { StartCourse(g, 1, Progress("10"), true); });
    // The file name takes the stars to be 4 - strokes: 3 strokes is named 1 star, 1 stroke 3
    // stars. If the star rules for this course change, the names must follow.
    for (int strokes : {3, 2, 1}) {
        shots.Take("complete_" + std::to_string(4 - strokes) + "stars", [strokes](auto& g) {
            StartCourse(g, 6, Progress("3332120"));
            Hole(g, strokes);
        });
    }
    // Index 2 of "3330" already holds a 3, and 4 strokes is more than any of the star pictures
    // above use, so the new result falls below the stored one.
    shots.Take("complete_below_best", [](auto& g) {
        StartCourse(g, 2, Progress("3330"));
        Hole(g, 4);
    });
    shots.Take("paused", [](auto& g) {
        StartCourse(g, 6, Progress("3332120"));
        // The word template is needed because g has a deduced type here, and without it the <
        // would be parsed as less-than.
        g.template Find<qarvel::GameManager>()->ButtonPause();
        g.RunFrames(2);
    });
    // Endless mode bypasses StartCourse: the star counter and the mode flag are set by hand, again
    // before the scene loads.
    shots.Take("endless_complete", [](auto& g) {
        g.prefs().SetInt(PrefsKeys::StarsEndlessCounter, 41);
        GlobalStaticVariables::tmpModeEndless = true;
        g.Load("MainScene");
        g.RunSeconds(1.0);
        Hole(g, 2);
    });
    shots.Take("startup", [](auto& g) {
        g.Load("Initialize");
        g.RunFrames(2);
    });
    // The menu: a returning player's (the age question answered), then the first visit's age question,
    // the settings with the consent button, the consent question, pack 2 and endless mode.
    const auto menu = [](qe::GameDriver& g, const std::string& progress, bool answered) {
        g.prefs().SetString(PrefsKeys::LvlsPrefs, progress);
        g.prefs().SetInt(PrefsKeys::StarsEndlessCounter, 41);
        // Both answers are written before the menu loads; a first visit leaves them out.
        if (answered) {
            g.prefs().SetInt(PrefsKeys::PanelGenderAndAge, 1);
            g.prefs().SetInt(PrefsKeys::PlayerAge, 30);
        }
        g.Load("LevelManager");
        g.RunFrames(2);
    };
    const auto tap = [](qe::GameDriver& g, const std::string& name) {
        qe::SceneObject* o = g.Object(name);
        // The tap goes to the child named "Face" when there is one, otherwise to the object
        // itself. Reassigning o does not disturb the loop, whose range was fixed at the start.
        for (qe::SceneObject* c : o->Children()) {
            if (c->name == "Face") o = c;
        }
        g.TapScreen(o->GetComponent<qe::RectTransform>()->ScreenRect().Center());
        g.RunFrames(2);
    };
    // Capturing menu by reference works because Take runs the set-up before it returns.
    shots.Take("menu", [&](auto& g) {
        GlobalStaticVariables::tmpLastLevelPosition = 4;
        menu(g, Progress("3332120"), true);
    });
    // With the ads loaded: the adaptive banner along the bottom.
    shots.Take("menu_banner", [&](auto& g) {
        g.Load("Initialize");
        g.RunSeconds(10);
        menu(g, Progress("3332120"), true);
    });
    shots.Take("menu_age", [&](auto& g) { menu(g, Progress("0"), false); });
    shots.Take("menu_settings", [&](auto& g) {
        menu(g, Progress("3332120"), true);
        tap(g, "ButtonSettings");
    });
    shots.Take("menu_consent", [&](auto& g) {
        menu(g, Progress("3332120"), true);
        // The consent button is reached through the settings, so the order of these two taps
        // matters.
        tap(g, "ButtonSettings");
        tap(g, "ButtonConsent");
    });
    // 100 threes fill pack 1, then 4 digits and 96 dashes bring the string to the full 200.
    shots.Take("menu_pack2",
               [&](auto& g) { menu(g, std::string(100, '3') + "3210" + std::string(96, '-'), true); });
    shots.Take("menu_endless", [&](auto& g) { menu(g, std::string(200, '2'), true); });
    shots.Take("pack1_completed", [](auto& g) {
        g.prefs().SetString(PrefsKeys::LvlsPrefs, std::string(100, '3') + "0" + std::string(99, '-'));
        g.Load("Pack1Completed");
        g.RunFrames(2);
    });
    return shots.failures == 0 ? 0 : 1;
}
