#pragma once
// Base of a scene manager reached through `T::Instance()`: the cached instance while it lives;
// otherwise the first live T of the loaded scenes, cached; possibly null. It never creates one
// and never removes a second one, so after a scene reload the new scene's object is found.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace sf {

template <typename T>
class MonoSingleton : public Component {
public:
    [[nodiscard]] static T* Instance() {
        if (T* live = cached.Get()) return live;
        T* found = SceneManager::Find<T>();
        cached = found;
        return found;
    }

private:
    static inline Ref<T> cached;
};

} // namespace sf
