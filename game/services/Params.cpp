/*
 * Finds and stores entries by a linear scan, so keys stay unique and in order.
 */
#include "game/services/Params.h"

namespace sf::game {

// The result points into the list, so a later Set may invalidate it.
const Params::Value* Params::Find(std::string_view key) const {
    for (const Entry& e : list)
        if (e.key == key) return &e.value;
    return nullptr;
}

Params& Params::Put(std::string key, Value value) {
    for (Entry& e : list)
        if (e.key == key) {
            e.value = std::move(value);
            return *this;
        }
    list.push_back({std::move(key), std::move(value)});
    return *this;
}

} // namespace sf::game
