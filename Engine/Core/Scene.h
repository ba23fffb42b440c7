#pragma once
// One loaded scene: it owns its objects.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"

namespace qe {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();

    const std::string& Name() const { return name; }
    Engine& engine() const { return *enginePtr; }

    // A new active object at the origin, optionally under a parent.
    SceneObject* CreateObject(const std::string& objectName, SceneObject* parent = nullptr);
    SceneObject* Find(const std::string& objectName) const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }

    template <typename T>
    T* FindObjectOfType() const {
        for (auto& o : objects)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // True once the scene's builder has run and its objects were awakened: objects and components
    // added from then on are awakened at once.
    bool live = false;

private:
    std::unique_ptr<SceneObject> Take(SceneObject* o);
    void Adopt(std::unique_ptr<SceneObject> o);
    void RemoveDestroyed();

    Engine* enginePtr;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> objects;
    friend class SceneManager;
    friend class Engine;
};

}  // namespace qe
