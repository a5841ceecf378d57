#pragma once
// Bot runs and levels as the game's output would give them, for the report's tests.

#include "tools/level_report/BotRun.h"
#include "tools/level_report/LevelPlays.h"

#include <string>
#include <vector>

namespace sf::levelreport::test {

inline BotRun Won(int stickmen, int money = 100, float seconds = 30.0f) {
    return BotRun::FromOutput("level: no=3 shown=3 state=Success money=" + std::to_string(money) +
                                  " balance=500 offer=none stickmen=" + std::to_string(stickmen) +
                                  " seconds=" + std::to_string(seconds) + "\n",
                              0);
}

inline BotRun Lost(float seconds = 12.0f) {
    return BotRun::FromOutput(
        "level: no=3 shown=3 state=Fail money=0 balance=500 offer=none stickmen=4 seconds=" +
            std::to_string(seconds) + "\n",
        0);
}

// A ladder level whose runs all won with these margins; 0 is a loss.
inline LevelPlays Level(int number, const std::vector<int>& stickmen, LevelCensus census = {}) {
    std::vector<BotRun> runs;
    for (int s : stickmen)
        runs.push_back(s > 0 ? Won(s) : Lost());
    return LevelPlays(number, false, census, runs);
}

} // namespace sf::levelreport::test
