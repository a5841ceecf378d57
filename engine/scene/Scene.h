#pragma once
// A scene owns its objects and runs their hooks. Destroy is always deferred to the end of the
// frame, so nothing is deleted while a hook is iterating.
//
// [SECTION] creation   [SECTION] queries   [SECTION] systems   [SECTION] frame phases

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"
#include "engine/scene/ViewPoint.h"

namespace sf {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene(); // destroys every object (OnDisable, OnDestroy)
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const noexcept { return sceneName; }

    // [SECTION] creation
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds `t` at a world position and rotation (under `parent` if given). Awake and OnEnable
    // of the whole tree run before this returns, after the template set its field values.
    GameObject& Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    // Builds `t` under `parent` keeping the template's own local placement.
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
    // Marks the object (with its children) or component for destruction at the end of this
    // frame, or after `delay` seconds of play time. Destroying twice is harmless.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // [SECTION] queries: active objects only unless asked otherwise; in creation order.
    template <typename T> [[nodiscard]] T* Find(bool includeInactive = false) const;
    template <typename T> void FindAll(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> [[nodiscard]] std::vector<T*> FindAll(bool includeInactive = false) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // By name, or a path "Root/Child/Grandchild" from a root object; active objects only.
    [[nodiscard]] GameObject* FindByName(std::string_view nameOrPath) const;
    [[nodiscard]] const std::vector<Transform*>& rootTransforms() const noexcept { return roots; }
    [[nodiscard]] size_t objectCount() const noexcept { return objects.size(); }

    // [SECTION] systems
    template <typename T> T& System();
    template <typename T> [[nodiscard]] T* FindSystem() const;
    [[nodiscard]] RoutineScheduler& routines() noexcept { return scheduler; }
    [[nodiscard]] ViewPoint& viewPoint() noexcept { return view; }
    [[nodiscard]] const ViewPoint& viewPoint() const noexcept { return view; }

    // [SECTION] frame phases, in the order the frame loop calls them
    void RunFixedStep();   // Start of new components, FixedUpdate, systems' FixedStep
    void RunUpdate();      // Start of new components, Update
    void RunRoutines();
    void RunAfterUpdate(); // systems' AfterUpdate (tweens)
    void RunLateUpdate();
    void EndFrame();       // due destroys
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Moves a root object (with its tree) into `destination`, keeping every component alive.
    void MoveRootTo(GameObject& root, Scene& destination);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    struct PendingDestroy {
        Object* target;   // GameObject or Component
        Handle handle;    // to tell whether it died meanwhile
        float at;         // play time
    };

    GameObject& NewObject(std::string name, Transform* parent);
    void Register(Component& component);
    void WakeComponent(Component& component); // Awake if due, then OnEnable if enabled
    void QueueStart(Component& component);    // once, until it has started
    void WakeTree(GameObject& root);
    void RunStarts(unsigned hook);
    void DestroyNow(GameObject& object);          // hooks now, deletion in ReleaseDestroyed
    void DestroyComponentNow(Component& component);
    void Disable(Component& component);
    void ReleaseDestroyed();
    void QueueDestroy(Object& target, float delay);
    [[nodiscard]] bool IsBuilding() const noexcept { return buildDepth > 0; }

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> objects; // creation order
    std::vector<Transform*> roots;
    std::vector<Component*> fixedUpdaters, updaters, lateUpdaters, startQueue;
    std::vector<Component*> awakeQueue; // components added while a template builds
    std::vector<PendingDestroy> destroyQueue;
    std::vector<GameObject*> releasedObjects;   // hooks done, deleted at the end of the frame
    std::vector<Component*> releasedComponents;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems;
    RoutineScheduler scheduler;
    ViewPoint view;
    int buildDepth = 0;
    bool tearingDown = false;
};

template <typename T> T* Scene::Find(bool includeInactive) const {
    for (const auto& object : objects) {
        if (object->destroying || (!includeInactive && !object->activeInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T> void Scene::FindAll(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& object : objects) {
        if (object->destroying || (!includeInactive && !object->activeInHierarchy())) continue;
        object->GetComponents(out);
    }
}

template <typename T> std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    FindAll(out, includeInactive);
    return out;
}

template <typename T> T& Scene::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    systems.emplace_back(std::type_index(typeid(T)), std::move(created));
    return ref;
}

template <typename T> T* Scene::FindSystem() const {
    for (const auto& [type, system] : systems)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
}

} // namespace sf
