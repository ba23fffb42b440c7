// The phone-browser game: the same game as the desktop, started by the page once the saved
// progress has been read from the browser's storage, and then run by the browser's animation frame.
// The page passes development options (scene, course, language, seed) from its address as the
// desktop's command line.
#include <emscripten.h>
#include <emscripten/heap.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "App/AppOptions.h"
#include "App/StateReport.h"
#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Backend/Web/WebBackend.h"
#include "Engine/Backend/Web/WebPlatform.h"
#include "Engine/Backend/Web/WebStore.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Language.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace {

constexpr const char* kDataFolder = "/data";
// The share picture is written here: memory only, as nothing in it needs to outlive the page.
constexpr const char* kCacheFolder = "/tmp/cache";

// Everything of the running game; it lives as long as the page.
struct WebGame {
    qe::Engine engine;
    qe::UISystem ui{engine};
    std::unique_ptr<qe::WebBackend> backend;
    std::string stateJson;
};

WebGame* game = nullptr;
qarvel::app::AppOptions options;

// The language from the page's address when it names one, otherwise the browser's.
qe::Language PageLanguage() {
    const qe::Language forced = qe::LanguageFromTag(options.lang);
    return forced != qe::Language::Unknown ? forced : qe::LanguageFromTag(qe::BrowserLanguageTag());
}

// The buttons that take a press now, by their path of object names, with their rectangles in screen
// pixels from the top left: the page's tests press them where a player would.
std::string ButtonsJson(const qe::Engine& engine) {
    std::string j = "[";
    const qe::Scene* scene = engine.scenes.ActiveScene();
    if (!scene) return j + "]";
    const float height = static_cast<float>(engine.screen.height);
    for (const auto& object : scene->Objects()) {
        const auto* button = object->GetComponent<qe::Button>();
        const auto* rect = object->GetComponent<qe::RectTransform>();
        if (!button || !rect || !button->IsInteractable()) continue;
        std::string path = object->name;
        for (const qe::SceneObject* up = object->Parent(); up; up = up->Parent())
            path = up->name + "/" + path;
        const qe::Rect r = rect->ScreenRect();
        char box[128];
        std::snprintf(box, sizeof box, "[%.1f,%.1f,%.1f,%.1f]", r.x, height - r.y - r.height, r.width,
                      r.height);
        j += (j.size() > 1 ? "," : "") + std::string("{\"path\":\"") + qarvel::app::JsonEscape(path) +
             "\",\"rect\":" + box + "}";
    }
    return j + "]";
}

void StartGame() {
    using namespace qarvel;
    game = new WebGame();
    qe::Engine& engine = game->engine;
    engine.OpenPrefs(std::string(kDataFolder) + "/prefs.db");
    engine.SetUrlOpener(std::make_unique<qe::WebUrlOpener>());
    // The browser's share sheet where it can share a picture; without one the game leaves out its
    // share button, as on the desktop.
    engine.SetShareService(std::make_unique<qe::WebShareService>());
    engine.cacheDir = kCacheFolder;
    engine.language = PageLanguage();
    engine.random.Seed(options.seed ? *options.seed : std::random_device{}());

    // A new run: every run-wide value of the game at its start.
    RunState::Reset();
    // The online addresses from the page's address, as the desktop's command line gives them.
    if (!options.probeUrls.empty()) runState.probeAddresses = options.probeUrls;
    if (!options.houseAdsList.empty()) runState.houseAdsListAddress = options.houseAdsList;
    if (!options.houseAdsPictures.empty()) runState.houseAdsPictureBase = options.houseAdsPictures;
    RegisterGameScenes(engine);
    StartOptions start;
    start.course = options.course;
    start.endless = options.endless;
    ApplyStartOptions(start);
    std::string first = options.scene.empty() ? FirstSceneName() : options.scene;
    if (!engine.scenes.Has(first)) {
        std::fprintf(stderr, "qarvel: no scene named \"%s\"; starting normally\n", first.c_str());
        first = FirstSceneName();
    }
    game->backend = std::make_unique<qe::WebBackend>(engine);
    if (!game->backend->Ok()) {
        EM_ASM(if (Module.qarvelFailed) Module.qarvelFailed('This browser cannot draw the game.'););
        return;
    }
    engine.scenes.LoadSceneNow(first);
    game->backend->Start(nullptr);
    EM_ASM(if (Module.qarvelStarted) Module.qarvelStarted(););
}

}  // namespace

// The page's hooks into the running game.
extern "C" {

// The state report of the desktop's --print-state, with the page's own figures beside it.
EMSCRIPTEN_KEEPALIVE const char* qarvel_web_state() {
    if (!game) return "null";
    const auto& b = *game->backend;
    char frame[256];
    std::snprintf(frame, sizeof frame,
                  "{\"frames\":%lld,\"drawn\":%lld,\"lastFrameMs\":%.3f,\"averageFrameMs\":%.3f,"
                  "\"screen\":[%d,%d],\"heapBytes\":%zu}",
                  b.Frames(), b.DrawnFrames(), b.LastFrameMs(), b.AverageFrameMs(), game->engine.screen.width,
                  game->engine.screen.height, emscripten_get_heap_size());
    game->stateJson = "{\"game\":" + qarvel::app::StateReportJson(game->engine) + ",\"frame\":" + frame +
                      ",\"buttons\":" + ButtonsJson(game->engine) + "}";
    return game->stateJson.c_str();
}

EMSCRIPTEN_KEEPALIVE void qarvel_web_back() {
    if (game && game->backend) game->backend->Back();
}

}  // extern "C"

int main(int argc, char** argv) {
    options = qarvel::app::ParseOptions(argc, argv);
    if (!options.error.empty())
        std::fprintf(stderr, "qarvel: %s; starting normally\n", options.error.c_str());
    if (!options.error.empty()) options = {};
    // The page's hint for a phone held upright, in the game's language.
    qe::SetPageHint(std::string(qarvel::TurnSidewaysText(PageLanguage())));
    // The game starts once the saved progress is back in its folder.
    qe::WebStore::Mount(kDataFolder, StartGame);
    return 0;
}
