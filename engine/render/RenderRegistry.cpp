/*
 * Keeps lists of raw, non-owning pointers, with each component remembering its own index in
 * registrySlot, so that entering and leaving need no search. A slot of -1 means not listed. The
 * public overloads only choose the list; Insert and Erase keep slot and position in step, and
 * OnObjectMoved hands listed components to another scene's registry.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"

namespace sf {

RenderRegistry::~RenderRegistry() {
    // The scene deletes its systems after its objects; anything still listed forgets its slot.
    auto forget = [](auto& list) {
        for (auto* item : list)
            Slot(*item) = -1;
    };
    forget(renderers);
    forget(cameras);
    forget(lights);
    forget(particleSystems);
    forget(labels);
}

// An item that already has a slot is left alone, so a repeated Add cannot list it twice.
template <typename T> void RenderRegistry::Insert(std::vector<T*>& list, T& item) {
    if (Slot(item) >= 0) return;
    Slot(item) = static_cast<int>(list.size());
    list.push_back(&item);
}

// Fills the gap with the last item: erasing slot 1 of [a, b, c] gives [a, c], with c's slot now 1.
// The pointer comparison turns away an item whose slot belongs to another registry.
template <typename T> void RenderRegistry::Erase(std::vector<T*>& list, T& item) {
    const int slot = Slot(item);
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != &item)
        return;
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    Slot(*last) = slot;
    list.pop_back();
    // Comes after the last item's slot is written, since both may be the same item.
    Slot(item) = -1;
}

void RenderRegistry::Add(Renderer& r) {
    Insert(renderers, r);
}
void RenderRegistry::Remove(Renderer& r) {
    Erase(renderers, r);
}
void RenderRegistry::Add(Camera& c) {
    Insert(cameras, c);
}
void RenderRegistry::Remove(Camera& c) {
    Erase(cameras, c);
}
void RenderRegistry::Add(DirectionalLight& l) {
    Insert(lights, l);
}
void RenderRegistry::Remove(DirectionalLight& l) {
    Erase(lights, l);
}
void RenderRegistry::Add(ParticleSystem& p) {
    Insert(particleSystems, p);
}
void RenderRegistry::Remove(ParticleSystem& p) {
    Erase(particleSystems, p);
}
void RenderRegistry::Add(TextLabel3D& t) {
    Insert(labels, t);
}
void RenderRegistry::Remove(TextLabel3D& t) {
    Erase(labels, t);
}

// Unlisted components stay unlisted. Removing comes first because Insert ignores an item that
// still has a slot.
template <typename T> void RenderRegistry::MoveTo(T& item, RenderRegistry& destination) {
    if (Slot(item) < 0) return;
    Remove(item);
    destination.Add(item);
}

void RenderRegistry::OnObjectMoved(GameObject& object, Scene& destination) {
    RenderRegistry& target = destination.System<RenderRegistry>();
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* r = dynamic_cast<Renderer*>(c))
            MoveTo(*r, target);
        else if (auto* cam = dynamic_cast<Camera*>(c))
            MoveTo(*cam, target);
        else if (auto* l = dynamic_cast<DirectionalLight*>(c))
            MoveTo(*l, target);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c))
            MoveTo(*p, target);
        else if (auto* t = dynamic_cast<TextLabel3D*>(c))
            MoveTo(*t, target);
    }
}

} // namespace sf
