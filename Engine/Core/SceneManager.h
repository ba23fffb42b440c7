#pragma once
// Scenes registered by name with a builder; a load replaces the active scene at the end of the frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"

namespace qe {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& sceneName, Builder builder);
    bool Has(const std::string& sceneName) const;
    std::vector<std::string> Names() const;

    // Requests a load; it happens at the end of the current frame. An unknown name is logged and ignored.
    void LoadScene(const std::string& sceneName);
    // Loads at once (start-up and tests, outside a frame).
    void LoadSceneNow(const std::string& sceneName);
    bool LoadPending() const { return !pending.empty(); }

    Scene* ActiveScene() const { return active.get(); }
    Scene& Persistent() { return *persistent; }
    std::string ActiveSceneName() const { return active ? active->Name() : std::string(); }
    long long LoadCount() const { return loadCount; }

    // Marks an object (and its children) to survive scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // Every object of the active scene and the survivors, in creation order (survivors first).
    std::vector<SceneObject*> AllObjects() const;
    // Changes whenever AllObjects() would list other objects or another order (an object made,
    // removed or moved to the survivors, a scene loaded or gone), so a list built from it can be kept.
    std::uint64_t ObjectsVersion() const { return objectsVersion; }
    SceneObject* Find(const std::string& objectName) const;

    void ProcessPendingLoad();
    void DestroyAll();

private:
    Engine& engine;
    std::map<std::string, Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pending;
    long long loadCount = 0;
    std::uint64_t objectsVersion = 0;
    friend class Scene;
};

}  // namespace qe
