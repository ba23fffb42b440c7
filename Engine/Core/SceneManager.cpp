/*
 * Keeps one replaceable scene beside a persistent one whose objects outlive loads. LoadScene only
 * stores a name; ProcessPendingLoad then saves the store, tears the old scene down, runs the
 * builder of the new one and awakens the result. Both scenes and this manager raise the same
 * objectsVersion.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"

namespace qe {

SceneManager::SceneManager(Engine& e)
    : engine(e), persistent(std::make_unique<Scene>(e, "DontDestroyOnLoad")) {
    persistent->live = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& sceneName, Builder builder) {
    builders[sceneName] = std::move(builder);
}

bool SceneManager::Has(const std::string& sceneName) const {
    return builders.count(sceneName) > 0;
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (auto& [n, b] : builders)
        out.push_back(n);
    return out;
}

void SceneManager::LoadScene(const std::string& sceneName) {
    if (!Has(sceneName)) {
        Log::Error("scenes", "no scene named \"" + sceneName + "\"");
        return;
    }
    // A second request before the load happens replaces the first, so the last known name wins.
    pending = sceneName;
}

void SceneManager::LoadSceneNow(const std::string& sceneName) {
    LoadScene(sceneName);
    ProcessPendingLoad();
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    // Only a root object can survive; a child survives with its root.
    while (object->Parent())
        object = object->Parent();
    object->dontDestroyOnLoad = true;
    if (object->scene() == persistent.get()) return;
    // The list grows while it is walked, which puts parents before their children. It is finished
    // before anything moves, and Take keeps addresses valid, so the raw pointers hold.
    std::vector<SceneObject*> tree{object};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->Children())
            tree.push_back(c);
    for (auto* o : tree)
        if (o->scene() && o->scene() != persistent.get()) {
            auto owned = o->scene()->Take(o);
            if (owned) persistent->Adopt(std::move(owned));
        }
}

std::vector<SceneObject*> SceneManager::AllObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : persistent->Objects())
        out.push_back(o.get());
    if (active)
        for (auto& o : active->Objects())
            out.push_back(o.get());
    return out;
}

SceneObject* SceneManager::Find(const std::string& objectName) const {
    if (active)
        if (auto* o = active->Find(objectName)) return o;
    return persistent->Find(objectName);
}

void SceneManager::ProcessPendingLoad() {
    if (pending.empty()) return;
    // The request is taken and cleared before any other code runs, so a LoadScene call made during
    // teardown or building is kept for the next pass instead of being wiped.
    std::string next = std::move(pending);
    pending.clear();
    engine.SaveStore();
    if (active) {
        // The old scene's objects are disabled and destroyed; the survivors already moved away.
        for (auto& o : active->Objects())
            if (!o->Parent()) engine.Destroy(o.get());
        engine.DestroyPending();
        active.reset();
        ++objectsVersion;
    }
    engine.mainCamera = nullptr;
    active = std::make_unique<Scene>(engine, next);
    ++objectsVersion;
    ++loadCount;
    // The scene is not live yet, so components the builder attaches wait for the loop below.
    builders[next](*active);
    active->live = true;
    // Awake and OnEnable at once, in creation order; an object created while awakening wakes itself.
    std::vector<SceneObject*> created;
    // A copy of the pointers is walked because awakening can create objects, which may reallocate
    // the scene's own vector.
    for (auto& o : active->Objects())
        created.push_back(o.get());
    for (auto* o : created)
        if (!o->markedForDestroy && o->ActiveInHierarchy())
            for (size_t i = 0; i < o->Components().size(); ++i)
                engine.AwakeComponent(o->Components()[i].get());
}

// Unlike a load, this destroys the survivors too and sets up no new scene.
void SceneManager::DestroyAll() {
    if (active) {
        for (auto& o : active->Objects())
            engine.Destroy(o.get());
    }
    for (auto& o : persistent->Objects())
        engine.Destroy(o.get());
    engine.DestroyPending();
    active.reset();
    ++objectsVersion;
}

}  // namespace qe
