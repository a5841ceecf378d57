#include "game/templates/SceneryCache.h"

#include <algorithm>
#include <utility>

namespace sf::game {

std::vector<SceneryCache::Entry>& SceneryCache::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

const SceneryCache::Entry* SceneryCache::Find(const EnvironmentTheme& theme, const std::vector<Vec3>& road) {
    for (const Entry& entry : Entries())
        if (entry.theme == theme && entry.road == road) return &entry;
    return nullptr;
}

void SceneryCache::Store(Entry entry) {
    std::vector<Entry>& entries = Entries();
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&entry](const Entry& e) { return e.theme.name == entry.theme.name; });
    if (same == entries.end()) entries.push_back(std::move(entry));
    else *same = std::move(entry);
}

void SceneryCache::Clear() { Entries().clear(); }

} // namespace sf::game
