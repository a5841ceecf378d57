#pragma once
// Base of every behaviour attached to a GameObject. Hooks, in the order the engine calls them:
//   Awake       once, when the object is first active (inside Instantiate, before it returns)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every fixed step (1/60 s of play time)
//   Update      every frame
//   LateUpdate  every frame, after routines and tweens
//   OnDisable   when it stops being active and enabled (also before OnDestroy)
//   OnDestroy   once, when the object or component is destroyed at the end of a frame
// Only hooks a class overrides are scheduled, so an empty hook costs nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Object.h"

namespace sf {

class GameObject;
class Transform;
class Collider;
class Scene;

enum HookMask : unsigned {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookStart = 1u << 3,
    kHookAll = 0xffu,
};

class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const noexcept { return *owner; }
    [[nodiscard]] Transform& transform() const noexcept;
    [[nodiscard]] Scene& scene() const noexcept;
    [[nodiscard]] const std::string& name() const noexcept;
    [[nodiscard]] const std::string& tag() const noexcept;
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept;

    [[nodiscard]] bool enabled() const noexcept { return isEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept;
    [[nodiscard]] bool isDestroying() const noexcept { return destroying; }

    template <typename T> [[nodiscard]] T* GetComponent() const;
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> [[nodiscard]] T* GetComponentInParent() const;

    // Routines end with their component: when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle); // clears the handle
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner = nullptr;
    unsigned hooks = kHookAll;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false; // in the scene's start queue
    bool enableNotified = false; // OnEnable called without a matching OnDisable yet
    bool destroying = false;
    bool released = false;   // hooks done; deleted at the end of the frame
};

} // namespace sf

// Component templates are defined after GameObject, which they need whole.
#include "engine/scene/GameObject.h"
