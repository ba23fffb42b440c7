/*
 * Owns the objects of one scene and finds them by name. Creating, moving or removing an object
 * raises the manager's shared objectsVersion, so that lists built from the objects can be told
 * stale. Removal takes two steps: an object is marked first, and RemoveDestroyed frees it later.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>

#include "Engine/Core/Engine.h"

namespace qe {

Scene::Scene(Engine& engine, std::string sceneName) : enginePtr(&engine), name(std::move(sceneName)) {}

Scene::~Scene() {
    // Children before parents is not needed: objects detach in their destructors.
    objects.clear();
}

SceneObject* Scene::CreateObject(const std::string& objectName, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*enginePtr, this, objectName));
    ++enginePtr->scenes.objectsVersion;
    SceneObject* o = objects.back().get();
    if (parent) o->SetParent(parent, false);
    return o;
}

SceneObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : objects)
        if (o->name == objectName && !o->markedForDestroy) return o.get();
    return nullptr;
}

// Releases ownership without destroying the object, so its address stays valid for Adopt. Returns
// null when this scene does not own it, and then the version stays unchanged.
std::unique_ptr<SceneObject> Scene::Take(SceneObject* o) {
    auto it = std::find_if(objects.begin(), objects.end(), [&](auto& p) { return p.get() == o; });
    if (it == objects.end()) return nullptr;
    auto owned = std::move(*it);
    objects.erase(it);
    ++enginePtr->scenes.objectsVersion;
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
    o->scenePtr = this;
    objects.push_back(std::move(o));
    ++enginePtr->scenes.objectsVersion;
}

void Scene::RemoveDestroyed() {
    const auto gone =
        std::remove_if(objects.begin(), objects.end(), [](auto& o) { return o->markedForDestroy; });
    if (gone == objects.end()) return;
    objects.erase(gone, objects.end());
    ++enginePtr->scenes.objectsVersion;
}

}  // namespace qe
