/*
 * Tears down the scene state and finds a registration by its name or one of its aliases.
 */
#include "engine/scene/SceneContext.h"

#include <algorithm>

namespace sf {

SceneContext::SceneContext() = default;

SceneContext::~SceneContext() { Clear(); }

void SceneContext::Clear() {
    active.reset();
    persistent.reset();
    entries.clear();
    // Both pending members point into entries, so they are dropped together with it.
    pendingLoad = nullptr;
    pendingAsync.clear();
    fixedAccumulator = 0;
    loaded.Clear();
}

const SceneContext::Entry* SceneContext::Lookup(std::string_view name) const {
    for (const Entry& e : entries)
        if (e.name == name || std::find(e.aliases.begin(), e.aliases.end(), name) != e.aliases.end()) return &e;
    return nullptr;
}

} // namespace sf
