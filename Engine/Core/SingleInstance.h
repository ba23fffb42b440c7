#pragma once
// "The first instance wins": a later copy destroys its own object when it is created.
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qe {

// Returns true when `self` is (now) the single instance; its object then survives scene loads.
template <typename T>
bool ClaimSingleInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        Destroy(self->gameObject);
        return false;
    }
    instance = self;
    self->engine().scenes.DontDestroyOnLoad(self->gameObject);
    return true;
}

// Gives up the single instance when it goes away.
template <typename T>
void ReleaseSingleInstance(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace qe
