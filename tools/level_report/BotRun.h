#pragma once
// One headless game run of the bot on one level and seed, read back from the game's output: the
// "level:" line the bot prints when the level is over, or why there was none.

#include <string>
#include <string_view>

namespace sf::levelreport {

class BotRun {
public:
    // `output` is what the game printed, `exitCode` how it ended (a signal as 128 + its number).
    [[nodiscard]] static BotRun FromOutput(std::string_view output, int exitCode);
    // A run that never got as far as the game.
    [[nodiscard]] static BotRun NotRun(std::string why);

    [[nodiscard]] bool played() const noexcept { return problem.empty(); } // a level line was printed
    [[nodiscard]] bool won() const noexcept { return success; }
    // At the level end; 0 for a lost run or one that did not finish.
    [[nodiscard]] int stickmen() const noexcept { return stickmenAtEnd; }
    [[nodiscard]] int money() const noexcept { return gained; }
    [[nodiscard]] float seconds() const noexcept { return playSeconds; }
    [[nodiscard]] const std::string& why() const noexcept { return problem; } // empty for a played run

private:
    bool success = false;
    int stickmenAtEnd = 0;
    int gained = 0;
    float playSeconds = 0.0f;
    std::string problem;
};

} // namespace sf::levelreport
