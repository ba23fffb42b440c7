/*
 * Ties an object's placement, activity and components to the engine. Hierarchy calls pass through
 * the Transform, whose links are the one record of parents and children. Activity changes and
 * newly attached components are handed to the engine to awaken or deactivate.
 */
#include "Engine/Core/SceneObject.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"

namespace qe {

SceneObject::SceneObject(Engine& engine, Scene* scene, std::string objectName)
    : name(std::move(objectName)), enginePtr(&engine), scenePtr(scene), transformValue(this) {}

SceneObject::~SceneObject() {
    // Unlinks both ways so that no Transform keeps a pointer to this one; children become roots
    // and keep their local values.
    transformValue.SetParent(nullptr, false);
    for (auto* child : std::vector<Transform*>(transformValue.children))
        child->parent = nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (!o->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Under an inactive parent only the flag changes, since the object's effective state stays
    // inactive either way.
    bool parentActive = !Parent() || Parent()->ActiveInHierarchy();
    activeSelf = value;
    if (!parentActive || markedForDestroy) return;
    if (value)
        enginePtr->ActivateTree(this);
    else
        enginePtr->DeactivateTree(this);
}

SceneObject* SceneObject::Parent() const {
    return transformValue.Parent() ? transformValue.Parent()->gameObject : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    transformValue.SetParent(parent ? &parent->transformValue : nullptr, keepWorld);
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    for (auto* t : transformValue.Children())
        out.push_back(t->gameObject);
    return out;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before OnAttach and AwakeComponent, so both can use it.
    raw->gameObject = this;
    components.push_back(std::move(c));
    raw->OnAttach();
    // In a running scene a new component wakes at once; while a builder runs it waits for the scene.
    bool live = scenePtr ? scenePtr->live : true;
    if (live && ActiveInHierarchy() && !markedForDestroy) enginePtr->AwakeComponent(raw);
}

}  // namespace qe
