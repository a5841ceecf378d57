#pragma once
// Base of a component that a manager collects from the whole scene: every instance is listed
// as it is made and unlisted as it goes, so collecting them never walks the scene's thousands
// of objects casting each component. `FindAll` finds what `SceneManager::FindAll<T>` would:
// not being destroyed, active unless asked otherwise, the active scene's before the
// process-wide scene's, each in the order made.

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace sf {

template <typename T> class InstanceList {
public:
    [[nodiscard]] static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> out;
        if (const Scene* active = SceneManager::activeScene()) Collect(*active, includeInactive, out);
        Collect(SceneManager::persistentScene(), includeInactive, out);
        return out;
    }

    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;

protected:
    InstanceList() { listed.push_back(this); }
    ~InstanceList() { std::erase(listed, this); }

private:
    static void Collect(const Scene& scene, bool includeInactive, std::vector<T*>& out) {
        for (InstanceList* entry : listed) {
            T* instance = static_cast<T*>(entry);
            const GameObject& object = instance->gameObject();
            if (instance->isDestroying() || object.isDestroying() || &object.scene() != &scene) continue;
            if (includeInactive || object.activeInHierarchy()) out.push_back(instance);
        }
    }

    static inline std::vector<InstanceList*> listed; // in the order made
};

} // namespace sf
