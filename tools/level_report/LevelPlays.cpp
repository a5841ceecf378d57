/*
 * Sums up the runs of one level when asked, keeping no totals: each figure is worked out afresh
 * from the stored runs. The figures differ in which runs they take in, the margin using all of
 * them, the win figures just the won ones and the time those that were played.
 */
#include "tools/level_report/LevelPlays.h"

#include <algorithm>

namespace sf::levelreport {

LevelPlays::LevelPlays(int number, bool bonus, LevelCensus census, std::vector<BotRun> runs)
    : fileNumber(number), isBonus(bonus), contents(census), played(std::move(runs)) {}

std::string LevelPlays::name() const {
    return (isBonus ? "B" : "") + std::to_string(fileNumber);
}

std::string LevelPlays::title() const {
    return (isBonus ? "Bonus level " : "Level ") + std::to_string(fileNumber);
}

// Takes its list by value because it sorts it. 4, 9, 1 gives 4; 4, 9, 1, 6 gives 5, the mean of 4
// and 6.
float LevelPlays::Median(std::vector<float> values) {
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : 0.5f * (values[half - 1] + values[half]);
}

int LevelPlays::wins() const {
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [](const BotRun& r) { return r.won(); }));
}

float LevelPlays::winRate() const {
    return played.empty() ? 0.0f : static_cast<float>(wins()) / static_cast<float>(played.size());
}

// Runs ending with 12, 0, 8, 0 and 10 stickmen sort to 0, 0, 8, 10, 12: the margin is 8, while
// stickmenAtWin gives 10.
float LevelPlays::margin() const {
    std::vector<float> left;
    for (const BotRun& r : played)
        left.push_back(static_cast<float>(r.stickmen())); // 0 for a loss
    return Median(left);
}

float LevelPlays::stickmenAtWin() const {
    std::vector<float> left;
    for (const BotRun& r : played)
        if (r.won()) left.push_back(static_cast<float>(r.stickmen()));
    return Median(left);
}

float LevelPlays::moneyAtWin() const {
    std::vector<float> money;
    for (const BotRun& r : played)
        if (r.won()) money.push_back(static_cast<float>(r.money()));
    return Median(money);
}

// Runs that did not finish have no play time to count, so they are left out.
float LevelPlays::seconds() const {
    std::vector<float> times;
    for (const BotRun& r : played)
        if (r.played()) times.push_back(r.seconds());
    return Median(times);
}

std::vector<std::string> LevelPlays::problems() const {
    std::vector<std::string> why;
    for (const BotRun& r : played)
        if (!r.played()) why.push_back(r.why());
    return why;
}

} // namespace sf::levelreport
