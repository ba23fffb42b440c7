#pragma once
// The engine context: owns the services of one running game and drives the frame loop.
// Every test can make a fresh one; nothing here is process-wide.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/RoutineRunner.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Language.h"
#include "Engine/Render/TileMask.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qe {

class PhysicsWorld;
class Camera;
class RenderSystem;
class PlayerPrefs;
class AudioMixer;
class WebClient;
class UrlOpener;
class ShareService;
namespace Ads {
class AdNetwork;
}

// Engine subsystems that join the frame loop without the core knowing them (UI, ads, audio).
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void AfterInput() {}   // step 1: may take the pointer for itself
    virtual void AfterUpdate() {}  // end of step 4
    virtual void RenderOverlay(SDL_Renderer* /*r*/, int /*w*/, int /*h*/) {}  // step 6, after the world
    virtual void EndOfFrame() {}                                              // step 7, before deferred work
    virtual void VisibleTexts(std::vector<std::string>& /*out*/) const {}     // for state dumps
    // Appends what RenderOverlay's picture depends on (see Engine::ScreenChanged); false when it
    // cannot say, so the frame is drawn. A hook that draws nothing appends nothing and returns true.
    virtual bool AppendOverlayStamp(std::vector<std::uint64_t>& /*stamp*/) { return false; }
};

struct Screen {
    int width = 1600;
    int height = 720;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time time;
    Input input;
    Screen screen;
    Random random;
    SceneManager scenes;
    RoutineRunner routines;

    // The services live as long as the engine and are always there; a host swaps in its own
    // (a store on disk, the system's link handler) but never leaves one missing.
    PhysicsWorld& physics() { return *physicsWorld; }
    RenderSystem& render() { return *renderSystem; }
    // The mixer every audio source plays into; a device (window) or the virtual clock (headless) drives it.
    AudioMixer& audio() { return *mixer; }
    const AudioMixer& audio() const { return *mixer; }
    // The preference store: in memory only until the host gives one on disk.
    PlayerPrefs& prefs() { return *store; }
    const PlayerPrefs& prefs() const { return *store; }
    // Opens addresses for the game: records them until the host gives the system's handler.
    UrlOpener& urlOpener() { return *links; }
    const UrlOpener& urlOpener() const { return *links; }
    // The native share sheet: none on the desktop (a recording one that says it is unavailable) until
    // the host gives the platform's.
    ShareService& shareService() { return *share; }
    // The temporary cache folder (the share picture); the host sets it, empty keeps nothing on disk.
    std::filesystem::path cacheDir;
    // The HTTP client, made on first use (most runs never ask for it).
    WebClient& web();
    // The ad network: the local stand-in until the host gives another. It joins the frame: its events
    // arrive at the start of the frame, a full-screen ad takes the pointer and draws over everything.
    Ads::AdNetwork& ads() { return *adNetwork; }

    // Closes the store (saving what it holds), then opens the one at filePath; an empty path
    // gives a store in memory only.
    void OpenPrefs(const std::string& filePath);
    // Replaces the link handler; null gives back the recording one.
    void SetUrlOpener(std::unique_ptr<UrlOpener> replacement);
    // Replaces the share sheet; null gives back the recording one.
    void SetShareService(std::unique_ptr<ShareService> replacement);
    // Replaces the ad network; null gives back a fresh local one.
    void SetAdNetwork(std::unique_ptr<Ads::AdNetwork> replacement);
    // Pictures of the ad network's captions, owned by whoever sets it (the interface does).
    std::function<SDL_Texture*(const std::string&)> adLabels;

    // The camera that draws the world and converts screen points; set by the camera itself.
    Camera* mainCamera = nullptr;

    // The device's language (the host may override it).
    Language language = Language::English;

    // Application-level notices for the backend.
    std::function<void()> onMoveToBackground;
    bool isAndroid = false;
    bool quitRequested = false;

    // Runs one frame that lasted `realDeltaSeconds` of real time: the whole frame order.
    void RunFrame(double realDeltaSeconds);
    // Real seconds until the game changes by itself on a clock (a routine's wait, a scheduled call):
    // 0 when it needs the next frame, infinity when only input or an untimed change can move it.
    double SecondsUntilTimedChange() const { return routines.SecondsUntilDue(); }
    // Focus gained or lost (from the backend): notifies components and saves the store on loss.
    void SetFocus(bool hasFocus);

    // Deferred destruction at the end of the frame.
    void Destroy(SceneObject* object);

    void AddHook(FrameHook* hook);
    void RemoveHook(FrameHook* hook);

    // Draws the world and the overlays into a renderer of w x h pixels.
    void Render(SDL_Renderer* renderer, int w, int h);
    // The same picture, drawn into a renderer that still shows the last frame drawn into it (a
    // window drawn in software): only the parts that changed are drawn again. The rectangles drawn,
    // for the window to present.
    std::vector<PixelBox> RenderChanges(SDL_Renderer* renderer, int w, int h);
    // Whether the frame just run would look different on a w x h screen from the last frame this
    // said yes to (or a redraw was requested). A window draws and presents only then, so a still
    // scene costs no drawing at all (and the window loop then rests: see FramePacer).
    bool ScreenChanged(int w, int h);
    // The next ScreenChanged says yes (the window was uncovered, resized or lost its contents).
    void ForgetScreen();

    // Lifecycle helpers used by scene objects.
    void ActivateTree(SceneObject* object);
    void DeactivateTree(SceneObject* object);
    void AwakeComponent(Component* c);

    // The text of every label on screen, from the hooks that draw text.
    std::vector<std::string> VisibleTexts() const;

    // Called at every scene change, on focus loss and at exit.
    void SaveStore();

private:
    void DrawFrame(SDL_Renderer* renderer, int w, int h);
    void FixedSteps();
    void StartAndUpdate();
    void DestroyPending();
    void DestroyNow(SceneObject* object);
    friend class SceneManager;

    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<RenderSystem> renderSystem;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<PlayerPrefs> store;
    std::unique_ptr<UrlOpener> links;
    std::unique_ptr<ShareService> share;
    std::unique_ptr<WebClient> webClient;
    std::unique_ptr<Ads::AdNetwork> adNetwork;
    std::vector<FrameHook*> hooks;
    std::vector<SceneObject*> destroyQueue;
    std::vector<std::uint64_t> screenStamp;
    std::uint64_t lastScreenHash = 0;
    bool screenKnown = false;
    double fixedAccumulator = 0;
    double lastStoreSave = 0;
    bool hasFocus = true;
};

// Destroys a scene object at the end of the frame.
void Destroy(SceneObject* object);

}  // namespace qe
