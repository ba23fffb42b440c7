#pragma once
// A behaviour attached to a scene object. The engine calls the hooks in the order of its frame loop.
#include <functional>
#include <string>
#include <unordered_map>

#include "Engine/Core/Routine.h"

namespace qe {

class SceneObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* gameObject = nullptr;

    Transform& transform() const;
    Engine& engine() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle, in the engine's order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    // Physics notices, delivered after each physics step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Routines: started at once, they run until their first wait. They stop when the object is
    // deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Calls scheduled by name on game time. A name must be registered first.
    void RegisterInvokable(const std::string& name, std::function<void()> fn);
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool CallInvokable(const std::string& name);

    // Engine bookkeeping.
    bool awakeCalled = false;
    bool startCalled = false;
    bool enableNotified = false;  // OnEnable sent and OnDisable not yet
    bool destroyed = false;

    // Called right after the component is attached, before Awake: lets engine components make their
    // native objects (physics bodies) so that other components may use them from their own Awake.
    virtual void OnAttach() {}

private:
    bool enabled = true;
    std::unordered_map<std::string, std::function<void()>> invokables;
};

}  // namespace qe
