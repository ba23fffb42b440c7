/*
 * Runs the game one frame at a time: input and ads first, then clocks, fixed physics steps, Start
 * and Update, routines, GUI, and last the deletions and a pending scene load. Destroy only marks
 * and queues objects, so pointers stay usable until the end of the frame, and the loops skip
 * marked ones. The lifecycle flags on each component decide which hooks it may receive. Drawing is
 * separate from RunFrame: the caller may ask ScreenChanged first and then use Render or
 * RenderChanges.
 */
#include "Engine/Core/Engine.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Ads/LocalAdNetwork.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Net/WebClient.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/ShareSheet.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Stamp.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qe {

namespace {
constexpr double kStoreSaveInterval = 1.0;  // seconds of real time
}

// The replaceable services start with local or recording versions, so links, share and adNetwork
// can be used without a null check. The setters keep this rule by turning null back into the same
// defaults.
Engine::Engine()
    : scenes(*this),
      routines(time),
      physicsWorld(std::make_unique<PhysicsWorld>()),
      renderSystem(std::make_unique<RenderSystem>(*this)),
      mixer(std::make_unique<AudioMixer>()),
      store(std::make_unique<PlayerPrefs>()),
      links(std::make_unique<RecordingUrlOpener>()),
      share(std::make_unique<RecordingShareService>()),
      adNetwork(std::make_unique<Ads::LocalAdNetwork>()) {}

Engine::~Engine() {
    // Objects go first, while the store and mixer still exist, so what they write on their way out
    // is part of the save below.
    scenes.DestroyAll();
    SaveStore();
    mixer->StopAll();
}

WebClient& Engine::web() {
    // Made on first use; RunFrame polls it only once it exists.
    if (!webClient) webClient = std::make_unique<WebClient>();
    return *webClient;
}

void Engine::OpenPrefs(const std::string& filePath) {
    store.reset();  // saved and closed before the file is opened again
    store = filePath.empty() ? std::make_unique<PlayerPrefs>() : std::make_unique<PlayerPrefs>(filePath);
}

void Engine::SetShareService(std::unique_ptr<ShareService> replacement) {
    share = replacement ? std::move(replacement) : std::make_unique<RecordingShareService>();
}

void Engine::SetUrlOpener(std::unique_ptr<UrlOpener> replacement) {
    links = replacement ? std::move(replacement) : std::make_unique<RecordingUrlOpener>();
}

void Engine::SetAdNetwork(std::unique_ptr<Ads::AdNetwork> replacement) {
    adNetwork = replacement ? std::move(replacement) : std::make_unique<Ads::LocalAdNetwork>();
}

void Destroy(SceneObject* object) {
    if (object) object->engine().Destroy(object);
}

void Engine::AddHook(FrameHook* hook) {
    hooks.push_back(hook);
}
void Engine::RemoveHook(FrameHook* hook) {
    // RunFrame walks copies of this list, so a hook may be removed during a pass. The copy can
    // still call it, so it has to stay alive until that pass ends.
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

std::vector<std::string> Engine::VisibleTexts() const {
    std::vector<std::string> out;
    for (auto* h : hooks)
        h->VisibleTexts(out);
    return out;
}

void Engine::SaveStore() {
    // Explicit saves restart the interval too, which puts off the next automatic one.
    lastStoreSave = time.realtimeSinceStartup;
    store->Save();
}

void Engine::SetFocus(bool focus) {
    if (focus == hasFocus) return;
    hasFocus = focus;
    // Saved before the components are told, so anything they write in OnApplicationFocus waits for
    // a later save.
    if (!focus) SaveStore();
    for (SceneObject* o : scenes.AllObjects()) {
        if (o->markedForDestroy) continue;
        // Indexed, with the size read again each time, because a handler may add components and
        // invalidate iterators.
        for (size_t i = 0; i < o->Components().size(); ++i) {
            Component* c = o->Components()[i].get();
            if (c->awakeCalled && c->IsActiveAndEnabled()) c->OnApplicationFocus(focus);
        }
    }
}

// --- lifecycle -----------------------------------------------------------------------------

void Engine::AwakeComponent(Component* c) {
    if (c->destroyed || c->gameObject->markedForDestroy) return;
    if (!c->awakeCalled) {
        // Set before the call, so an activation from inside Awake cannot run it twice.
        c->awakeCalled = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component or destroyed its object. On later
    // activations only this part runs.
    if (c->Enabled() && !c->enableNotified && c->gameObject->ActiveInHierarchy() &&
        !c->gameObject->markedForDestroy) {
        c->enableNotified = true;
        c->OnEnable();
    }
}

void Engine::ActivateTree(SceneObject* object) {
    if (!object->ActiveInHierarchy()) return;
    if (object->scene() && !object->scene()->live) return;  // the scene wakes everything when built
    // An object's components wake before those of its children; DeactivateTree goes the other way.
    for (size_t i = 0; i < object->Components().size(); ++i)
        AwakeComponent(object->Components()[i].get());
    for (SceneObject* child : object->Children())
        if (child->ActiveSelf()) ActivateTree(child);
}

void Engine::DeactivateTree(SceneObject* object) {
    for (SceneObject* child : object->Children())
        if (child->ActiveSelf()) DeactivateTree(child);
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        // Routines stop even on disabled components. Calls scheduled by name are not cancelled
        // here, unlike in DestroyPending.
        c->StopAllCoroutines();
        if (c->enableNotified) {
            c->enableNotified = false;
            c->OnDisable();
        }
    }
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->markedForDestroy) return;
    // The list grows while it is walked, which collects the whole subtree without recursion,
    // parents before children.
    std::vector<SceneObject*> tree{object};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->Children())
            tree.push_back(c);
    for (auto* o : tree) {
        if (o->markedForDestroy) continue;
        o->markedForDestroy = true;
        destroyQueue.push_back(o);
    }
}

void Engine::DestroyPending() {
    // OnDisable and OnDestroy may destroy further objects. Those land in the emptied queue and are
    // handled by another round.
    while (!destroyQueue.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue);
        // The whole batch is disabled before the first OnDestroy, so no component in it is still
        // enabled in the engine's eyes when its neighbours are torn down.
        for (SceneObject* o : batch) {
            for (size_t i = 0; i < o->Components().size(); ++i) {
                Component* c = o->Components()[i].get();
                routines.StopAll(c);
                routines.Cancel(c);
                if (c->enableNotified) {
                    c->enableNotified = false;
                    c->OnDisable();
                }
            }
        }
        for (SceneObject* o : batch)
            for (size_t i = 0; i < o->Components().size(); ++i) {
                Component* c = o->Components()[i].get();
                if (c->awakeCalled && !c->destroyed) c->OnDestroy();
                // With this set StartCoroutine refuses new routines, so the stop and cancel below
                // clear whatever the last hooks started.
                c->destroyed = true;
                routines.StopAll(c);
                routines.Cancel(c);
            }
        // Remove from their scenes (this deletes them).
        if (scenes.ActiveScene()) scenes.ActiveScene()->RemoveDestroyed();
        // A batch can mix objects of the active scene with persistent ones, so both are swept.
        scenes.Persistent().RemoveDestroyed();
    }
}

// --- the frame -----------------------------------------------------------------------------

void Engine::RunFrame(double realDeltaSeconds) {
    // 1. Platform events -> this frame's input.
    input.BeginFrame();
    if (webClient) webClient->Poll();  // before routines resume, so a waiting routine sees its request done
    // Ad loads and events land here, on the frame-loop thread; a full-screen ad (or a tapped banner)
    // takes the pointer before the interface and the game see it.
    adNetwork->Tick(static_cast<float>(std::max(0.0, realDeltaSeconds)));
    {
        const Vector3 p = input.mousePosition();
        // Input counts y from the bottom, ads from the top: on a screen 720 high, 700 becomes 20.
        const int x = static_cast<int>(p.x), y = screen.height - static_cast<int>(p.y);
        // HandlePointer stands first so that the ads get the pointer even while a full-screen ad
        // is showing.
        if (adNetwork->HandlePointer(input.RawDown(), input.RawUp(), x, y) ||
            adNetwork->IsFullScreenAdShowing())
            input.Swallow();
    }
    for (auto* h : std::vector<FrameHook*>(hooks))
        h->AfterInput();

    // 2. Clocks.
    float real = static_cast<float>(std::max(0.0, realDeltaSeconds));
    // The cap keeps a long stall from becoming one huge game step. With a cap of 0.1 and a time
    // scale of 1, a stall of 2 seconds moves game time by 0.1 but realtimeSinceStartup by 2.
    time.unscaledDeltaTime = std::min(real, time.maximumDeltaTime);
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.time += time.deltaTime;
    time.realtimeSinceStartup += realDeltaSeconds;
    ++time.frameCount;

    // 3. Fixed steps.
    FixedSteps();

    // 4. Start, then Update.
    StartAndUpdate();
    for (auto* h : std::vector<FrameHook*>(hooks))
        h->AfterUpdate();

    // 5. Routines, then scheduled calls.
    routines.ResumeDue();

    // 6. GUI events, at least twice per frame, on this frame's pointer state.
    for (int pass = 0; pass < 2; ++pass) {
        for (SceneObject* o : scenes.AllObjects()) {
            if (o->markedForDestroy || !o->ActiveInHierarchy()) continue;
            for (size_t i = 0; i < o->Components().size(); ++i) {
                Component* c = o->Components()[i].get();
                if (c->startCalled && c->IsActiveAndEnabled()) c->OnGUI();
            }
        }
    }

    // 7. End of frame.
    routines.ResumeEndOfFrame();
    for (auto* h : std::vector<FrameHook*>(hooks))
        h->EndOfFrame();
    // Deletion waits until the frame's hooks are done with their pointers, and comes before a new
    // scene is loaded.
    DestroyPending();
    scenes.ProcessPendingLoad();
    // Values written without an explicit save reach the disk within about a second as well, so a
    // crash right after finishing a course keeps the result.
    if (store->HasPendingChanges() && time.realtimeSinceStartup - lastStoreSave >= kStoreSaveInterval)
        SaveStore();
}

void Engine::FixedSteps() {
    // A paused game runs neither FixedUpdate nor physics.
    if (time.timeScale <= 0) return;
    fixedAccumulator += time.deltaTime;
    int guard = 0;
    // Time left over carries to the next frame: a delta of 0.05 with steps of 0.02 runs two and
    // keeps 0.01. The small tolerance lets a step run when rounding leaves the sum just short of
    // it.
    while (fixedAccumulator >= time.fixedDeltaTime - 1e-7 && guard++ < 16) {
        fixedAccumulator -= time.fixedDeltaTime;
        time.inFixedStep = true;
        for (SceneObject* o : scenes.AllObjects()) {
            if (o->markedForDestroy || !o->ActiveInHierarchy()) continue;
            for (size_t i = 0; i < o->Components().size(); ++i) {
                Component* c = o->Components()[i].get();
                if (c->startCalled && c->IsActiveAndEnabled()) c->FixedUpdate();
            }
        }
        physicsWorld->Step(time.fixedDeltaTime);
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = false;
    }
    // After 16 steps the rest is dropped, so a slow frame cannot pile up more and more steps for
    // the next ones.
    if (guard >= 16) fixedAccumulator = 0;
}

void Engine::StartAndUpdate() {
    // Gathered once, so components added by a Start or Update wait for the next frame. Every due
    // Start runs before the first Update.
    std::vector<Component*> live;
    for (SceneObject* o : scenes.AllObjects()) {
        if (o->markedForDestroy || !o->ActiveInHierarchy()) continue;
        for (auto& c : o->Components())
            live.push_back(c.get());
    }
    for (Component* c : live)
        if (!c->startCalled && c->awakeCalled && c->IsActiveAndEnabled() &&
            !c->gameObject->markedForDestroy) {
            c->startCalled = true;
            c->Start();
        }
    for (Component* c : live)
        if (c->startCalled && c->IsActiveAndEnabled() && !c->gameObject->markedForDestroy) c->Update();
}

bool Engine::ScreenChanged(int w, int h) {
    screenStamp.clear();
    // Width and height share one value, width in the upper half, so a resize alone changes the
    // hash.
    screenStamp.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32 |
                          static_cast<std::uint32_t>(h));
    bool known = renderSystem->AppendWorldStamp(screenStamp);
    for (auto* hk : std::vector<FrameHook*>(hooks))
        known = known && hk->AppendOverlayStamp(screenStamp);
    // Read into a variable rather than inside the condition below, where an earlier true term
    // would skip the call.
    const bool requested = renderSystem->TakeRedrawRequest();
    const std::uint64_t hash = stamp::Hash(screenStamp);
    const bool changed = !known || requested || !screenKnown || hash != lastScreenHash;
    lastScreenHash = hash;
    // A frame that could not be described also makes the next one count as changed, since there is
    // nothing to compare it with.
    screenKnown = known;
    return changed;
}

void Engine::ForgetScreen() {
    // Makes the next ScreenChanged return true, whatever its hash.
    screenKnown = false;
    renderSystem->ForgetKeptScreens();
}

void Engine::DrawFrame(SDL_Renderer* renderer, int w, int h) {
    renderSystem->RenderWorld(renderer, w, h);
    for (auto* hk : std::vector<FrameHook*>(hooks))
        hk->RenderOverlay(renderer, w, h);
}

void Engine::Render(SDL_Renderer* renderer, int w, int h) {
    DrawFrame(renderer, w, h);
    // Ads are drawn last, over the world and the hooks' overlays.
    adNetwork->Draw(renderer, w, h, adLabels);
}

std::vector<PixelBox> Engine::RenderChanges(SDL_Renderer* renderer, int w, int h) {
    // Ads paint straight onto the screen, outside the pictures followed: while one shows, and in the
    // frame after, everything is drawn.
    const bool adsDraw = adNetwork->DrawsSomething();
    RenderSystem& rs = *renderSystem;
    // When this returns true the frame is drawn twice, so RenderOverlay must not advance any
    // state: it would move two steps in one frame.
    if (rs.BeginKeptFrame(renderer, w, h, adsDraw)) {
        DrawFrame(renderer, w, h);
        rs.RestoreChanged();
    }
    DrawFrame(renderer, w, h);
    adNetwork->Draw(renderer, w, h, adLabels);
    std::vector<PixelBox> boxes = rs.EndKeptFrame();
    // Done after the boxes are taken; dropping the kept screens stops the next frame from building
    // on one with an ad painted over it.
    if (adsDraw) rs.ForgetKeptScreens();
    return boxes;
}

}  // namespace qe
