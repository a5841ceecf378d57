#pragma once
// One level of the ladder with the bot's runs on it over several seeds, and what they add up to.
// The margin is how much the bot had to spare: the median, over the seeds, of the stickmen it
// brought to the level end, a lost run counting 0.

#include "tools/level_report/BotRun.h"
#include "tools/level_report/LevelCensus.h"

#include <string>
#include <vector>

namespace sf::levelreport {

class LevelPlays {
public:
    LevelPlays(int number, bool bonus, LevelCensus census, std::vector<BotRun> runs);

    [[nodiscard]] int number() const noexcept { return fileNumber; } // of its level file
    [[nodiscard]] bool bonus() const noexcept { return isBonus; }
    [[nodiscard]] std::string name() const;  // "12", "B3"
    [[nodiscard]] std::string title() const; // "Level 12", "Bonus level 3"
    [[nodiscard]] const LevelCensus& census() const noexcept { return contents; }
    [[nodiscard]] const std::vector<BotRun>& runs() const noexcept { return played; }

    [[nodiscard]] int wins() const;
    [[nodiscard]] float winRate() const; // of all runs, played or not; 0 without runs
    [[nodiscard]] bool lostEverySeed() const { return !played.empty() && wins() == 0; }
    [[nodiscard]] float margin() const;
    // Medians over the won runs; 0 without one.
    [[nodiscard]] float stickmenAtWin() const;
    [[nodiscard]] float moneyAtWin() const;
    // Median over the played runs, won or lost.
    [[nodiscard]] float seconds() const;
    // Why each run that printed no level line had none, one entry per such run.
    [[nodiscard]] std::vector<std::string> problems() const;

    // The middle value, or the mean of the two middle ones; 0 for none.
    [[nodiscard]] static float Median(std::vector<float> values);

private:
    int fileNumber;
    bool isBonus;
    LevelCensus contents;
    std::vector<BotRun> played;
};

} // namespace sf::levelreport
