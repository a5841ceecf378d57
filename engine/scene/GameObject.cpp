/*
 * Keeps an object's effective active state in step with its own flag and its parent's. SetActive
 * leads to RefreshActive, which on a change wakes or silences the components and then visits the
 * children. Attach takes ownership of a new component and registers it with the scene.
 */
#include "engine/scene/GameObject.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace sf {

GameObject::GameObject(Scene& scene, std::string name) : ownerScene(&scene), objectName(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->owner = this;
    // The Transform does not go through Attach, so it is never registered here; it counts as
    // awoken from the start and has no hooks.
    transform->awoken = true;
    transform->hooks = 0;
    ownTransform = transform.get();
    // Most objects get one to three components besides: growing one by one reallocates each time.
    ownComponents.reserve(4);
    ownComponents.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(objectLayer));
        return;
    }
    objectLayer = layer;
}

void GameObject::SetActive(bool active) {
    if (selfActive == active) return;
    selfActive = active;
    RefreshActive();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    Component& added = *component;
    // The owner must be set before Register, as the component reaches its object and scene through
    // it.
    added.owner = this;
    added.hooks = hooks;
    ownComponents.push_back(std::move(component));
    ownerScene->Register(added);
    return added;
}

GameObject* GameObject::ParentObject() const noexcept {
    Transform* parent = ownTransform->parent();
    return parent ? &parent->gameObject() : nullptr;
}

size_t GameObject::childCount() const noexcept { return ownTransform->childCount(); }
GameObject& GameObject::child(size_t index) const noexcept { return ownTransform->GetChild(index).gameObject(); }

void GameObject::RefreshActive() {
    const GameObject* parent = ParentObject();
    const bool nowActive = selfActive && (!parent || parent->hierarchyActive);
    // An unchanged result ends the walk: if a parent turns on but this object's own flag is off,
    // its children are not visited.
    if (nowActive == hierarchyActive) return;
    // Stored before the hooks and children run, since both read it.
    hierarchyActive = nowActive;
    if (nowActive) Activate();
    else Deactivate();
}

void GameObject::Activate() {
    if (!ownerScene->IsBuilding()) {
        // Indexed, with the size read each time, because a hook may add components and reallocate
        // the vector.
        for (size_t i = 0; i < ownComponents.size(); ++i) ownerScene->WakeComponent(*ownComponents[i]);
    }
    for (size_t i = 0; i < childCount(); ++i) child(i).RefreshActive();
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < ownComponents.size(); ++i) {
        Component& c = *ownComponents[i];
        if (c.enableNotified) {
            // Cleared first, so a hook that disables its own component does not get a second
            // OnDisable.
            c.enableNotified = false;
            c.OnDisable();
        }
        // Runs for disabled components too, as they may still have routines.
        c.StopAllRoutines();
    }
    for (size_t i = 0; i < childCount(); ++i) child(i).RefreshActive();
}

} // namespace sf
