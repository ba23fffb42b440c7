/*
 * Holds a component's own state (enabled, the lifecycle flags, its named calls) and hands timing
 * to the engine's routines object, with the component as the owner of what it starts. Engine and
 * transform are reached through gameObject, so most calls need the component to be attached first.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace qe {

Transform& Component::transform() const {
    return gameObject->transform();
}
Engine& Component::engine() const {
    return gameObject->engine();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && gameObject && gameObject->ActiveInHierarchy();
}

// The new value is stored even on an inactive or not yet awake component; OnEnable then follows
// from the engine's activation. The notified flag changes before the hook runs, so a nested
// SetEnabled inside the hook sees the right state.
void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!gameObject || !gameObject->ActiveInHierarchy() || !awakeCalled || destroyed) return;
    if (value && !enableNotified) {
        enableNotified = true;
        OnEnable();
    } else if (!value && enableNotified) {
        enableNotified = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Routine routine) {
    // A routine cannot start on an inactive object, as in any game engine of this kind.
    if (!gameObject || !gameObject->ActiveInHierarchy() || destroyed) return;
    engine().routines.Start(this, std::move(routine));
}

void Component::StopAllCoroutines() {
    if (gameObject) engine().routines.StopAll(this);
}

void Component::RegisterInvokable(const std::string& name, std::function<void()> fn) {
    invokables[name] = std::move(fn);
}

void Component::Invoke(const std::string& name, float delaySeconds) {
    InvokeRepeating(name, delaySeconds, 0);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
    if (!invokables.count(name)) {
        Log::Error("core", "no method named \"" + name + "\" to schedule");
        return;
    }
    // The due time is absolute game time: at 12.0 with a delay of 1.5 it is 13.5, and a paused
    // clock holds it back.
    engine().routines.Schedule(this, name, engine().time.time + delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    engine().routines.Cancel(this);
}
void Component::CancelInvoke(const std::string& name) {
    engine().routines.Cancel(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return engine().routines.IsScheduled(this, name);
}

bool Component::CallInvokable(const std::string& name) {
    auto it = invokables.find(name);
    if (it == invokables.end()) return false;
    // Running the copy keeps the function alive if its own name is registered again meanwhile.
    auto fn = it->second;  // the call may register or cancel names
    fn();
    return true;
}

}  // namespace qe
