/*
 * Creates a scene's objects, wakes and starts their components, runs the frame hooks and takes
 * destroyed objects apart. A new component goes through Register into the hook lists and the start
 * queue, then wakes at once or, during a template build, when the outermost Instantiate ends. The
 * update phases walk those lists by index up to a count taken beforehand, because hooks may append
 * to them. Destruction has two stages: hooks run and the target is marked released, then
 * ReleaseDestroyed drops the raw pointers before deleting what they point to.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sf {

Scene::Scene(std::string name) : sceneName(std::move(name)) {
    objects.reserve(256);
    updaters.reserve(256);
    destroyQueue.reserve(64);
}

Scene::~Scene() {
    // The roots are walked from a copy because a hook run by DestroyNow may create a root object,
    // which would change the vector under the loop.
    tearingDown = true;
    // Every object still gets its OnDisable and OnDestroy, in creation order, while the
    // systems it may talk to are still alive.
    for (Transform* root : std::vector<Transform*>(roots)) DestroyNow(root->gameObject());
    scheduler.StopAll();
    ReleaseDestroyed();
    systems.clear();
}

// [SECTION] creation

GameObject& Scene::NewObject(std::string name, Transform* parent) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects.back();
    Transform& t = object.transform();
    if (parent) {
        t.parentTransform = parent;
        parent->children.push_back(&t);
        // A child made under an inactive parent starts inactive, so WakeComponent holds back its
        // Awake.
        object.hierarchyActive = parent->gameObject().activeInHierarchy();
    } else {
        roots.push_back(&t);
    }
    return object;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent); }

GameObject& Scene::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    // Counts nested builds. An Instantiate inside t.build takes the depth to 2 and back to 1,
    // which wakes nothing; only the outermost call, reaching 0, wakes everything queued.
    ++buildDepth;
    GameObject& root = NewObject(t.name, parent);
    if (t.build) t.build(root);
    // After build, so it overrides any placement the template gave the root, and before WakeTree,
    // so Awake already sees the final position.
    root.transform().SetPositionAndRotation(position, rotation);
    if (--buildDepth == 0) WakeTree(root);
    return root;
}

GameObject& Scene::Instantiate(const Template& t, Transform* parent) {
    ++buildDepth;
    GameObject& root = NewObject(t.name, parent);
    if (t.build) t.build(root);
    if (--buildDepth == 0) WakeTree(root);
    return root;
}

// Components join the hook lists even while inactive; the phases test that on every run, so the
// update order stays the order of registration.
void Scene::Register(Component& component) {
    if (component.hooks & kHookFixedUpdate) fixedUpdaters.push_back(&component);
    if (component.hooks & kHookUpdate) updaters.push_back(&component);
    if (component.hooks & kHookLateUpdate) lateUpdaters.push_back(&component);
    QueueStart(component);
    if (IsBuilding()) awakeQueue.push_back(&component);
    else WakeComponent(component);
}

void Scene::WakeComponent(Component& c) {
    if (c.destroying || !c.owner->activeInHierarchy()) return;
    if (!c.awoken) {
        // Set before the hook, so a nested WakeTree that meets this component again does not run
        // Awake twice.
        c.awoken = true;
        c.Awake();
    }
    // Checked again because Awake itself may have disabled, deactivated or destroyed the
    // component.
    if (c.isEnabled && !c.enableNotified && c.owner->activeInHierarchy() && !c.destroying) {
        c.enableNotified = true;
        // RunStarts drops components that are inactive at their turn, so enabling one has to queue
        // it again.
        QueueStart(c);
        c.OnEnable();
    }
}

void Scene::QueueStart(Component& c) {
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    startQueue.push_back(&c);
}

void Scene::WakeTree(GameObject&) {
    // Everything added while templates were building wakes in the order it was added.
    for (size_t i = 0; i < awakeQueue.size(); ++i) WakeComponent(*awakeQueue[i]);
    // An Instantiate inside an Awake re-enters this function, wakes the rest of the queue and
    // empties it; the outer loop then finds size 0 and stops.
    awakeQueue.clear();
}

// [SECTION] destruction

void Scene::QueueDestroy(Object& target, float delay) {
    // A negative delay counts as zero: at time 10, a delay of -2 is stored as due at 10, not 8.
    destroyQueue.push_back({&target, target.handle(), Time::time() + std::max(0.0f, delay)});
}

void Scene::Destroy(GameObject& object, float delay) {
    // A delayed request leaves destroying false, so the object keeps running until it is due and a
    // later undelayed Destroy can still overtake it.
    if (object.destroying) return;
    if (delay <= 0.0f) object.destroying = true; // queries stop seeing it at once
    QueueDestroy(object, delay);
}

void Scene::Destroy(Component& component, float delay) {
    if (&component == &component.owner->transform()) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (component.destroying) return;
    if (delay <= 0.0f) component.destroying = true;
    QueueDestroy(component, delay);
}

void Scene::EndFrame() {
    const float now = Time::time();
    // Destroys may queue more destroys (OnDestroy hooks); those wait for the next frame.
    const size_t count = destroyQueue.size();
    // Entries not yet due are packed to the front. With 5 entries of which 2 wait, kept ends at 2
    // and the erase removes indexes 2 to 4, keeping whatever hooks queued behind them.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a hook may queue another destroy and reallocate the vector.
        PendingDestroy pending = destroyQueue[i];
        // The target may have been deleted since, for example along with its parent. Its handle
        // then no longer resolves, and the entry is dropped without following the pointer.
        if (Object::Resolve(pending.handle) != pending.target) continue;
        if (pending.at > now) {
            destroyQueue[kept++] = pending;
            continue;
        }
        if (auto* object = dynamic_cast<GameObject*>(pending.target)) DestroyNow(*object);
        else DestroyComponentNow(*static_cast<Component*>(pending.target));
    }
    destroyQueue.erase(destroyQueue.begin() + static_cast<std::ptrdiff_t>(kept),
                       destroyQueue.begin() + static_cast<std::ptrdiff_t>(count));
    ReleaseDestroyed();
}

void Scene::Disable(Component& c) {
    // Set before OnDisable, so WakeComponent refuses to enable the component again from inside
    // that hook.
    c.destroying = true;
    if (c.enableNotified) {
        c.enableNotified = false;
        c.OnDisable();
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.released) return;
    Disable(c);
    if (c.awoken) c.OnDestroy();
    c.StopAllRoutines();
    c.released = true;
    releasedComponents.push_back(&c);
}

void Scene::DestroyNow(GameObject& object) {
    // Two requests due in the same EndFrame both get here, as deletion comes only after the loop;
    // the second does nothing.
    if (object.released) return;
    // OnDisable down the whole tree first, then OnDestroy, then (later) deletion.
    const size_t first = releasedObjects.size();
    // The list doubles as the work queue that gathers the tree, parents before children. If 3
    // objects already wait from earlier destroys, first is 3 and the passes below leave those
    // alone.
    releasedObjects.push_back(&object);
    for (size_t i = first; i < releasedObjects.size(); ++i) {
        GameObject& o = *releasedObjects[i];
        // The whole tree is marked before any hook runs, so searches by tag or name made in a hook
        // already skip all of it.
        o.released = o.destroying = true;
        for (size_t c = 0; c < o.childCount(); ++c) releasedObjects.push_back(&o.child(c));
    }
    for (size_t i = first; i < releasedObjects.size(); ++i)
        for (auto& c : releasedObjects[i]->ownComponents) Disable(*c);
    for (size_t i = first; i < releasedObjects.size(); ++i)
        for (auto& c : releasedObjects[i]->ownComponents) {
            if (c->awoken && c.get() != releasedObjects[i]->ownTransform) c->OnDestroy();
            c->StopAllRoutines();
            c->released = true;
        }
    for (auto& [type, system] : systems)
        for (size_t i = first; i < releasedObjects.size(); ++i) system->OnObjectDestroyed(*releasedObjects[i]);
    // Done last, so hooks and systems still see the object in its place in the tree.
    object.transform().DetachFromParent();
}

void Scene::ReleaseDestroyed() {
    if (releasedObjects.empty() && releasedComponents.empty()) return;
    // Lists first, while every pointer in them is still valid; then delete in one pass.
    auto released = [](Component* c) { return c->released; };
    std::erase_if(fixedUpdaters, released);
    std::erase_if(updaters, released);
    std::erase_if(lateUpdaters, released);
    std::erase_if(startQueue, released);
    std::erase_if(awakeQueue, released);
    // Components go before objects, because both c and its owner must still be alive to be read
    // here.
    for (Component* c : releasedComponents) {
        if (c->owner->released) continue; // goes with its object
        std::erase_if(c->owner->ownComponents, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    releasedComponents.clear();
    if (!releasedObjects.empty()) {
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->released; });
        releasedObjects.clear();
    }
}

// [SECTION] queries

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects)
        if (!o->destroying && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (!o->destroying && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

GameObject* Scene::FindByName(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    // "A/B/C" splits into the root name "A" and the path "B/C". If one root named "A" lacks that
    // path, the next root of the same name is tried.
    if (slash != std::string_view::npos) {
        const std::string_view head = nameOrPath.substr(0, slash);
        for (Transform* root : roots) {
            GameObject& o = root->gameObject();
            if (o.destroying || !o.activeInHierarchy() || o.name() != head) continue;
            Transform* found = root->Find(nameOrPath.substr(slash + 1));
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    for (const auto& o : objects)
        if (!o->destroying && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    return nullptr;
}

// [SECTION] frame phases

void Scene::RunStarts(unsigned) {
    // Start runs once, before the first fixed or frame update, for components active by then.
    // One that is not leaves the queue and comes back when it is enabled.
    const size_t count = startQueue.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = startQueue[i];
        if (c->destroying || c->started) continue;
        if (!c->isActiveAndEnabled() || !c->awoken) {
            // Without this, QueueStart would take the component as still queued and its Start
            // would never run.
            c->startQueued = false;
            continue;
        }
        // Set even without a Start hook, because the update phases skip any component that has not
        // started.
        c->started = true;
        if (c->hooks & kHookStart) c->Start();
    }
    // Components registered by a Start stay queued.
    startQueue.erase(startQueue.begin(), startQueue.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RunFixedStep() {
    RunStarts(kHookFixedUpdate);
    const size_t count = fixedUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = fixedUpdaters[i];
        if (c->started && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    // The size is read on each pass, so a system first created during a FixedStep still gets its
    // own step in this loop.
    for (size_t i = 0; i < systems.size(); ++i) systems[i].second->FixedStep();
}

void Scene::RunUpdate() {
    RunStarts(kHookUpdate);
    const size_t count = updaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters[i];
        if (c->started && c->isActiveAndEnabled()) c->Update();
    }
}

void Scene::RunRoutines() { scheduler.Tick(); }

void Scene::RunAfterUpdate() {
    for (size_t i = 0; i < systems.size(); ++i) systems[i].second->AfterUpdate();
}

void Scene::RunLateUpdate() {
    // No RunStarts here: a component created during Update has not started yet, so its first
    // LateUpdate comes in a later frame.
    const size_t count = lateUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters[i];
        if (c->started && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t c = 0; c < objects[i]->ownComponents.size(); ++c) {
            Component& component = *objects[i]->ownComponents[c];
            if (component.isActiveAndEnabled()) component.OnApplicationPause(paused);
        }
}

// Unlike the pause broadcast, this also reaches inactive and disabled components.
void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t c = 0; c < objects[i]->ownComponents.size(); ++c)
            objects[i]->ownComponents[c]->OnApplicationQuit();
}

void Scene::MoveRootTo(GameObject& root, Scene& destination) {
    if (&destination == this || root.transform().parent()) return;
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (size_t c = 0; c < tree[i]->childCount(); ++c) tree.push_back(&tree[i]->child(c));
    // Systems are told while the objects still belong to this scene.
    for (auto& [type, system] : systems)
        for (GameObject* o : tree) system->OnObjectMoved(*o, destination);

    std::erase(roots, &root.transform());
    destination.roots.push_back(&root.transform());
    for (GameObject* o : tree) {
        auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == o; });
        // Only ownership moves; the object's address and handle stay the same, so pointers and
        // Refs to it remain valid.
        destination.objects.push_back(std::move(*it));
        objects.erase(it);
        o->ownerScene = &destination;
        for (auto& c : o->ownComponents) {
            scheduler.TransferOwnedBy(c->handle().Packed(), destination.scheduler);
            auto moveOut = [&](std::vector<Component*>& from, std::vector<Component*>& to) {
                auto found = std::find(from.begin(), from.end(), c.get());
                if (found == from.end()) return;
                from.erase(found);
                // Appended at the end, so moved components run after those the destination already
                // had.
                to.push_back(c.get());
            };
            moveOut(fixedUpdaters, destination.fixedUpdaters);
            moveOut(updaters, destination.updaters);
            moveOut(lateUpdaters, destination.lateUpdaters);
            moveOut(startQueue, destination.startQueue);
        }
    }
}

} // namespace sf
