#pragma once
// The scenes of one engine: the registered builders, the active and the persistent scene, the
// loads waiting for the end of the frame. The engine owns one; SceneManager drives it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace sf {

class SceneContext {
public:
    using Builder = std::function<void(Scene&)>;

    SceneContext();
    ~SceneContext(); // destroys the scenes, the active one first
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Destroys every scene and forgets the registrations.
    void Clear();

private:
    friend class SceneManager;

    struct Entry {
        std::string name;
        std::vector<std::string> aliases;
        Builder builder;
    };
    struct PendingAsync {
        const Entry* entry;
        std::shared_ptr<AsyncOperation> operation;
        float step;
    };

    [[nodiscard]] const Entry* Lookup(std::string_view name) const;

    std::vector<Entry> entries;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    const Entry* pendingLoad = nullptr;
    std::vector<PendingAsync> pendingAsync;
    float fixedAccumulator = 0;
    Event<Scene&> loaded;
};

} // namespace sf
