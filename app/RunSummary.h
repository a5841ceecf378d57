#pragma once
// The facts of a run's one summary line, the last line it prints. The game supplies them; until
// it does, they are neutral.

#include <cstdint>
#include <string>

namespace sf {

struct RunSummary {
    std::string state = "none"; // the game state's name
    int level = 0;              // level number
    int stickmen = 0;           // count on the gun
    std::int64_t money = 0;     // collected in the level
    std::int64_t balance = 0;   // stored money
    bool levelNotLoaded = false; // the level file could not be built: the run exits non-zero

    // "run: state=... level=... stickmen=... money=... balance=... seconds=<one decimal>"
    [[nodiscard]] std::string Line(float playSeconds) const;
};

} // namespace sf
