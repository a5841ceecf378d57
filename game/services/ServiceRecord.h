#pragma once
// One call to an outside service (analytics, attribution, app analytics) as the game made it.

#include <string>

#include "game/services/Params.h"

namespace sf::game {

struct ServiceRecord {
    std::string kind;  // "event", "level_started", "level_failed", "level_completed", "transaction", ...
    std::string name;  // event name or attribution token; may be empty
    int level = 0;     // analytics level number, 0 when the call has none
    Params params;
    double playTime = 0; // seconds of play time when the call was made
};

} // namespace sf::game
