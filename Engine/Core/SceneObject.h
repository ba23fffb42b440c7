/*
 * Defines the unit a scene owns: a named object that owns its components and a Transform linking
 * it to other objects. Components enter through AddComponent and are looked up by dynamic type,
 * either on this object or depth-first through its children. Ownership runs from scene to object
 * to component, while parent links own nothing.
 */
#pragma once
// A named, tagged object of a scene with a placement, children and components.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace qe {

class Scene;
class Engine;

class SceneObject {
public:
    SceneObject(Engine& engine, Scene* scene, std::string name);
    ~SceneObject();
    // Copies are barred because parent and child Transforms, and the components, hold this
    // object's address.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transformValue; }
    const Transform& transform() const { return transformValue; }
    Engine& engine() const { return *enginePtr; }
    Scene* scene() const { return scenePtr; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorld = true);
    std::vector<SceneObject*> Children() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        // Attach may awaken the component before this returns, so what it needs at that moment
        // must come through the constructor arguments.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // A base class or interface matches too; with several matches the one attached first wins, and
    // null means none.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transformValue.Children())
            if (auto* t = child->gameObject->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Survives scene loads (the single instances live in such objects).
    bool dontDestroyOnLoad = false;
    // Set ahead of the actual removal: Find skips the object, new components are not awakened, and
    // RemoveDestroyed frees it.
    bool markedForDestroy = false;

private:
    void Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out) const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : transformValue.Children())
            child->gameObject->CollectInChildren(out);
    }

    Engine* enginePtr;
    Scene* scenePtr;
    Transform transformValue;
    bool activeSelf = true;
    std::vector<std::unique_ptr<Component>> components;
    friend class Scene;
    friend class SceneManager;
};

}  // namespace qe
