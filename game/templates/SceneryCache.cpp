/*
 * Keeps finished scenery in one static list, ordered from least to most recently used, which Find
 * reorders and Store trims.
 */
#include "game/templates/SceneryCache.h"

#include <algorithm>
#include <utility>

namespace sf::game {

std::vector<SceneryCache::Entry>& SceneryCache::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer is good until the next Find, Store or Clear, each of which may move or drop entries.
const SceneryCache::Entry* SceneryCache::Find(const EnvironmentTheme& theme, const std::vector<Vec3>& road) {
    std::vector<Entry>& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.theme == theme && e.road == road; });
    if (found == entries.end()) return nullptr;
    std::rotate(found, found + 1, entries.end()); // the most recently used goes last
    return &entries.back();
}

void SceneryCache::Store(Entry entry) {
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [&entry](const Entry& e) { return e.theme.name == entry.theme.name; });
    // The list is full, so its front, the entry unused for longest, makes room.
    if (entries.size() >= kKept) entries.erase(entries.begin());
    entries.push_back(std::move(entry));
}

void SceneryCache::Clear() { Entries().clear(); }

} // namespace sf::game
