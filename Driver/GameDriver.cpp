/*
 * Runs the game on a headless backend, with a temporary data folder, a seeded random source and a
 * run state whose online addresses fail. Pointer and key calls only queue events, so a frame has
 * to run before the game can react; the drag and tap helpers run one after each event.
 */
#include "Driver/GameDriver.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Engine/Render/Camera.h"

namespace qe {

namespace {
std::filesystem::path MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qarvel-test-XXXXXX").string();
    // mkdtemp writes the folder's final name over the Xs, so it needs a buffer it can change.
    char* made = mkdtemp(tmpl.data());
    return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

// Opening every font is slow under the sanitizers; the tests of one run share them.
FontLibrary& SharedFonts() {
    static FontLibrary fonts;
    return fonts;
}
}  // namespace

qarvel::RunState OfflineRunState() {
    qarvel::RunState state;
    // Nothing listens on port 1 of the loopback: every online address fails at once.
    constexpr const char* kRefused = "http://127.0.0.1:1/";
    state.probeAddresses = {kRefused};
    state.houseAdsListAddress = kRefused;
    state.houseAdsPictureBase = kRefused;
    state.internetCheckerControllerCreated = true;
    return state;
}

GameDriver::GameDriver(int width, int height, std::uint32_t seed, const Registrar& registrar)
    : backend(engine, width, height), ui(engine, SharedFonts), dataDir(MakeTempDir()) {
    // Each driver plays a new run of the game, as the application does from its start.
    qarvel::runState = OfflineRunState();
    engine.random.Seed(seed);
    engine.OpenPrefs((dataDir / "prefs.db").string());
    if (registrar) registrar(engine);
}

GameDriver::~GameDriver() {
    // The scenes go first, while the store is still open for the objects being destroyed.
    engine.scenes.DestroyAll();
    engine.OpenPrefs("");  // closes the file before its folder goes
    // With an error code passed in, a failed removal is ignored instead of thrown out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameDriver::ReopenStore() {
    engine.OpenPrefs((dataDir / "prefs.db").string());
}

void GameDriver::Load(const std::string& sceneName) {
    engine.scenes.LoadSceneNow(sceneName);
}

void GameDriver::RunSeconds(double seconds) {
    // Rounds to the nearest whole frame: with frames of 1/60 s, 0.51 s is 30.6 frames and runs 31.
    const int frames = static_cast<int>(std::lround(seconds / backend.FrameSeconds()));
    RunFrames(frames);
}

// The condition is tested before each frame and once more after the last, so with maxFrames at 0
// it is tested without running anything.
bool GameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        backend.RunFrame();
    }
    return condition();
}

void GameDriver::PressScreen(Vector2 p) {
    engine.input.Queue({InputEvent::Type::PointerDown, p.x, p.y});
}
void GameDriver::MoveScreen(Vector2 p) {
    engine.input.Queue({InputEvent::Type::PointerMove, p.x, p.y});
}
void GameDriver::ReleaseScreen(Vector2 p) {
    engine.input.Queue({InputEvent::Type::PointerUp, p.x, p.y});
}
void GameDriver::BackKey() {
    engine.input.Queue({InputEvent::Type::BackKey, 0, 0});
}

Vector2 GameDriver::WorldToScreen(Vector2 world) const {
    if (!engine.mainCamera) return world;
    Vector3 s = engine.mainCamera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

void GameDriver::DragWorld(Vector2 from, Vector2 to, int steps) {
    PressWorld(from);
    RunFrames(1);
    // With 4 steps the moves go to 0.25, 0.5, 0.75 and 1 of the way, one frame each; the press and
    // the release add two, 6 frames in all.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveWorld(from + (to - from) * t);
        RunFrames(1);
    }
    ReleaseWorld(to);
    RunFrames(1);
}

void GameDriver::TapScreen(Vector2 p) {
    PressScreen(p);
    RunFrames(1);
    ReleaseScreen(p);
    RunFrames(1);
}

}  // namespace qe
