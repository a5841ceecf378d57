#pragma once
// Base of a scene manager reached through `T::Instance()`: the cached instance while it lives;
// otherwise the first live T of the active scene, else of the process-wide scene, cached;
// possibly null. It never creates one and never removes a second one, so after a scene reload
// the new scene's object is found. Every instance is listed as it is made, so finding one never
// walks a scene's objects: a level holds thousands and asks for a dozen managers as it starts.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace sf {

template <typename T>
class MonoSingleton : public Component {
public:
    [[nodiscard]] static T* Instance() {
        if (T* live = cached.Get()) return live;
        T* found = FirstLive();
        cached = found;
        return found;
    }

protected:
    // Listed as the base: the T around it is not built yet.
    MonoSingleton() { instances.emplace_back(this); }

private:
    // As a scene search would find it: not being destroyed, its object active in the hierarchy.
    static T* FirstLive() {
        std::erase_if(instances, [](const Ref<MonoSingleton>& ref) { return !ref; });
        const Scene* active = SceneManager::activeScene();
        const Scene* persistent = &SceneManager::persistentScene();
        T* fallback = nullptr;
        for (const Ref<MonoSingleton>& ref : instances) {
            T* candidate = static_cast<T*>(ref.Get());
            const GameObject& object = candidate->gameObject();
            if (candidate->isDestroying() || object.isDestroying() || !object.activeInHierarchy()) continue;
            const Scene* home = &candidate->scene();
            if (home == active) return candidate;
            if (home == persistent && !fallback) fallback = candidate;
        }
        return fallback;
    }

    static inline Ref<T> cached;
    static inline std::vector<Ref<MonoSingleton>> instances; // in the order they were made; dead ones dropped on lookup
};

} // namespace sf
