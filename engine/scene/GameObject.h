/*
 * Holds an object's components and finds them by type, on the object, down its subtree or up its
 * parents. AddComponent works out at compile time which hooks a type overrides and passes that
 * mask to Attach. The searches go through ComponentCast and skip components being destroyed. The
 * Component templates at the end forward to the owner and stand here because they need GameObject
 * complete.
 */
#pragma once
// A node of a scene: name, tag, layer, active flag, one Transform and its components.
// Objects are created and destroyed by their Scene only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

namespace sf {

class GameObject final : public Object {
public:
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const noexcept { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    [[nodiscard]] const std::string& tag() const noexcept { return objectTag; }
    void SetTag(std::string tag) { objectTag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return objectTag == tag; }
    [[nodiscard]] int layer() const noexcept { return objectLayer; } // 0..31
    void SetLayer(int layer);

    [[nodiscard]] bool activeSelf() const noexcept { return selfActive; }
    // A cached value, kept current by RefreshActive; it is not worked out from the parents on each
    // call.
    [[nodiscard]] bool activeInHierarchy() const noexcept { return hierarchyActive; }
    void SetActive(bool active);

    [[nodiscard]] Transform& transform() const noexcept { return *ownTransform; }
    [[nodiscard]] Scene& scene() const noexcept { return *ownerScene; }
    [[nodiscard]] bool isDestroying() const noexcept { return destroying; }

    // Awake (and OnEnable) run before this returns, unless the object is being built from a
    // template (then they run once the template is complete) or is inactive.
    template <typename T, typename... Args> T& AddComponent(Args&&... args);

    template <typename T> [[nodiscard]] T* GetComponent() const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> [[nodiscard]] T* GetComponentInParent() const;

    // In the order they were added, with the Transform first.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return ownComponents; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component, unsigned hooks);
    void RefreshActive();            // after activeSelf or the parent changed
    void Activate();                 // hierarchy became active
    void Deactivate();               // hierarchy became inactive
    [[nodiscard]] GameObject* ParentObject() const noexcept;
    [[nodiscard]] size_t childCount() const noexcept;
    [[nodiscard]] GameObject& child(size_t index) const noexcept;

    template <typename T> static constexpr unsigned HooksOf();

    Scene* ownerScene;
    // Points at an object owned by the vector below; growth of the vector moves the pointers, not
    // the Transform.
    Transform* ownTransform = nullptr; // components[0]
    std::vector<std::unique_ptr<Component>> ownComponents;
    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    // The object's own setting, kept while a parent is inactive so that it applies again when the
    // parent returns.
    bool selfActive = true;
    // True only if selfActive is true and the parent, if there is one, is active in the hierarchy
    // too.
    bool hierarchyActive = true;
    bool destroying = false;
    bool released = false;
};

// The type of `&T::Update` names the class that declares the member. If nothing below Component
// overrides it, that type is `void (Component::*)()` and the bit stays clear; an override in T or
// in a base between them changes the type and sets it. A class overriding just Update and Start
// gets 2 | 8 = 10. Each of these hooks must be accessible from here and not overloaded in T, or
// taking its address fails to compile.
template <typename T> constexpr unsigned GameObject::HooksOf() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= kHookStart;
    return hooks;
}

// The constructor of T runs before Attach sets the owner, so it must not use gameObject(),
// transform() or scene(); such work belongs in Awake. The object owns the component, and the
// returned reference does not.
template <typename T, typename... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    return static_cast<T&>(Attach(std::move(component), HooksOf<T>()));
}

// Returns the first match in the order of addition, or null. Neither the component's enabled flag
// nor the object's active state matters here.
template <typename T> T* GameObject::GetComponent() const {
    for (const auto& c : ownComponents)
        if (!c->destroying)
            if (auto* match = ComponentCast<T>(c.get())) return match;
    return nullptr;
}

// Appends to `out` without clearing it, which lets the subtree search gather many objects into one
// vector.
template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : ownComponents)
        if (!c->destroying)
            if (auto* match = ComponentCast<T>(c.get())) out.push_back(match);
}

template <typename T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // An inactive object has no active descendants, so its whole subtree can be skipped here.
    if (!includeInactive && !hierarchyActive) return;
    // The object's own matches come before those of its children, and each child's subtree is
    // finished before the next child's begins.
    GetComponents(out);
    const size_t count = childCount();
    for (size_t i = 0; i < count; ++i) child(i).GetComponentsInChildren(out, includeInactive);
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

// Searches depth first and stops at the first match: with children A and B, a match deep under A
// wins over one on B itself.
template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !hierarchyActive) return nullptr;
    // The object itself is searched too, before its children.
    if (T* own = GetComponent<T>()) return own;
    const size_t count = childCount();
    for (size_t i = 0; i < count; ++i)
        if (T* found = child(i).GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

// Starts at this object, then climbs to the root, so the nearest match wins. Inactive objects are
// searched as well.
template <typename T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }

} // namespace sf

// Most users of an object reach for its Transform next.
#include "engine/scene/Transform.h"
