// The desktop game: picks a backend, wires the engine's services and runs the first scene.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "App/AppOptions.h"
#include "App/Replay.h"
#include "App/StateReport.h"
#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Sounds/GameSounds.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/StartupTrace.h"
#include "Engine/Platform/FolderLock.h"
#include "Engine/Platform/Language.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/UI/UISystem.h"

namespace {

std::filesystem::path DefaultDataDir() {
    return qe::Paths::FromSystem().DataDir();
}

void AlreadyRunning(const std::string& dataDir, bool headless) {
    const std::string message = "Mini Golf Qarvel is already running with the data folder " + dataDir +
                                ". Close that game first; a second one would overwrite its progress.";
    std::fprintf(stderr, "qarvel: %s\n", message.c_str());
    if (!headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mini Golf Qarvel", message.c_str(), nullptr);
}

int ScreenshotFailed(const qarvel::app::AppOptions& opt) {
    std::fprintf(stderr, "qarvel: could not write the screenshot %s\n", opt.screenshot.c_str());
    return 1;
}

// The online addresses: the settings file in the data folder, then the command line over it.
void ApplyOnlineSettings(const std::filesystem::path& dataDir, const qarvel::app::AppOptions& opt) {
    using namespace qarvel;
    constexpr std::uintmax_t kMostSettingsBytes = 64 * 1024;
    const std::filesystem::path file = dataDir / "settings.txt";
    std::error_code ec;
    app::OnlineSettings settings;
    if (std::filesystem::is_regular_file(file, ec) &&
        std::filesystem::file_size(file, ec) <= kMostSettingsBytes) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        settings = app::ParseOnlineSettings(text.str(), problems);
        for (const std::string& p : problems)
            std::fprintf(stderr, "qarvel: %s: %s (ignored)\n", file.string().c_str(), p.c_str());
    } else if (std::filesystem::exists(file, ec)) {
        std::fprintf(stderr, "qarvel: %s is not a small text file (ignored)\n", file.string().c_str());
    }
    if (!opt.probeUrls.empty()) settings.probeUrls = opt.probeUrls;
    if (!opt.houseAdsList.empty()) settings.houseAdsList = opt.houseAdsList;
    if (!opt.houseAdsPictures.empty()) settings.houseAdsPictures = opt.houseAdsPictures;
    if (!settings.probeUrls.empty()) runState.probeAddresses = settings.probeUrls;
    if (!settings.houseAdsList.empty()) runState.houseAdsListAddress = settings.houseAdsList;
    if (!settings.houseAdsPictures.empty()) runState.houseAdsPictureBase = settings.houseAdsPictures;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qarvel;
    qe::StartupTrace::Note("main");
    app::AppOptions opt = app::ParseOptions(argc, argv);
    if (opt.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (opt.version) {
        std::fputs(app::VersionText(), stdout);
        return 0;
    }
    if (!opt.error.empty()) {
        std::fprintf(stderr, "qarvel: %s\n%s", opt.error.c_str(), app::UsageText());
        return 2;
    }

    std::vector<app::ReplayEvent> replayEvents;
    if (!opt.replay.empty()) {
        std::string err;
        replayEvents = app::LoadReplayFile(opt.replay, err);
        if (!err.empty()) {
            std::fprintf(stderr, "qarvel: replay %s %s\n", opt.replay.c_str(), err.c_str());
            return 2;
        }
    }
    app::ReplayPlayer replay(std::move(replayEvents));

    std::filesystem::path dataDir =
        opt.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(opt.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Before the store is opened, and held until the engine (which saves at its end) is gone.
    const qe::FolderLock folderLock(dataDir);
    if (folderLock.GetState() == qe::FolderLock::State::HeldElsewhere) {
        AlreadyRunning(dataDir.string(), opt.headless);
        return 1;
    }

    qe::Engine engine;
    // A window's sounds are made beside everything else up to its first frame (opening the store and
    // the window is mostly waiting); the scene takes them once built, as its sound manager wakes. They
    // are the same clips it would make itself.
    std::optional<std::thread> makeSounds;
    if (!opt.headless)
        makeSounds.emplace([rate = engine.audio().SampleRate()] {
            for (const std::string& name : qarvel::GameSoundNames())
                qarvel::GameSound(name, rate);
        });
    struct JoinAtExit {
        std::optional<std::thread>& t;
        ~JoinAtExit() {
            if (t) t->join();
        }
    } joinMakeSounds{makeSounds};
    // The interface joins the frame for the engine's whole life; one per engine.
    qe::UISystem ui(engine);
    engine.OpenPrefs((dataDir / "prefs.db").string());
    engine.language = qe::ResolveLanguage(opt.lang);
    // Headless runs record the addresses the game asks to open (the engine's default); the window opens them.
    if (!opt.headless) engine.SetUrlOpener(std::make_unique<qe::SystemUrlOpener>());
    // The share picture goes to the cache folder: under the data folder when one is named.
    engine.cacheDir =
        opt.dataDir.empty() ? qe::Paths::FromSystem().CacheDir() : qe::Paths::FromDataDir(dataDir).CacheDir();
    engine.random.Seed(opt.seed ? *opt.seed : std::random_device{}());
    qe::StartupTrace::Note("engine");

    // A new run: every run-wide value of the game at its start.
    RunState::Reset();
    ApplyOnlineSettings(dataDir, opt);
    RegisterGameScenes(engine);
    StartOptions start;
    start.course = opt.course;
    start.endless = opt.endless;
    ApplyStartOptions(start);
    std::string first = opt.scene.empty() ? FirstSceneName() : opt.scene;
    if (!engine.scenes.Has(first)) {
        std::fprintf(stderr, "qarvel: no scene named \"%s\"\n", first.c_str());
        return 2;
    }

    int status = 0;
    if (opt.headless) {
        qe::HeadlessBackend backend(engine, opt.width, opt.height);
        engine.scenes.LoadSceneNow(first);
        long long frames = opt.frames > 0 ? opt.frames : 600;
        for (long long f = 0; f < frames && !engine.quitRequested; ++f) {
            replay.Feed(engine, f);
            backend.RunFrame();
        }
        if (!opt.screenshot.empty() && !backend.Screenshot(opt.screenshot)) status = ScreenshotFailed(opt);
    } else {
        qe::SdlBackend backend(engine, opt.width, opt.height, "Mini Golf Qarvel", !opt.screenGiven);
        if (!backend.Refusal().empty()) {
            std::fprintf(stderr, "qarvel: --screen %s; use --headless for larger frames\n",
                         backend.Refusal().c_str());
            return 2;
        }
        if (!backend.Ok()) {
            std::fprintf(stderr, "qarvel: no window could be opened; try --headless\n");
            return 1;
        }
        if (opt.reportTiming)
            backend.onFirstPresent = [] {
                // The steady clock is the system's monotonic one, so a launcher can subtract its own start.
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
                std::printf("first-present-ns %lld\n", static_cast<long long>(ns.count()));
                qe::StartupTrace::Print(stdout);
                std::fflush(stdout);
            };
        backend.restWhenStill = opt.replay.empty();  // a replay counts frames of the frame rate
        engine.audio().SetRecordPlays(false);        // nobody reads the history of a window's sounds
        engine.scenes.LoadSceneNow(first);
        qe::StartupTrace::Note("scene");
        // The sound device opens once the first frame is on screen: finding it can take longer than
        // drawing that frame, and the mixer keeps what starts meanwhile.
        std::optional<qe::AudioDevice> speakers;
        backend.Run(opt.frames, [&](long long f) {
            if (f == 1) speakers.emplace(engine.audio());
            replay.Feed(engine, f);
            // Without a sound device nothing drains the mixer: let sounds run out on the clock.
            if (!speakers || !speakers->IsOpen()) engine.audio().Advance(engine.time.unscaledDeltaTime);
        });
        if (!opt.screenshot.empty()) {
            qe::HeadlessBackend shot(engine, engine.screen.width, engine.screen.height);
            if (!shot.Screenshot(opt.screenshot)) status = ScreenshotFailed(opt);
        }
    }
    engine.SaveStore();
    if (opt.printState) std::fputs(app::StateReportJson(engine).c_str(), stdout);
    // The scene goes while the interface it draws into is still there.
    engine.scenes.DestroyAll();
    return status;
}
