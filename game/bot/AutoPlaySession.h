#pragma once
// What the bot carries from one level's scene to the next: how many levels it is to play and how
// many it has finished, and, for a bot that plays like a person, the slips of the level about to
// be played. Those come from the run's seed and the attempt; each loss in a row makes the next
// attempt more careful, so a level lost once is not lost forever.

#include <cstdint>

#include "game/bot/BotMistakes.h"
#include "game/bot/BotSkill.h"
#include "game/core/GameState.h"

namespace sf::game {

class AutoPlaySession {
public:
    static constexpr float kCareAfterLoss = 0.5f; // share of the slips kept after each loss in a row

    explicit AutoPlaySession(int levels = 1, BotSkill skill = BotSkill::Careful, std::uint64_t seed = 0);
    // A session whose slips, if any, come from the run's random source.
    [[nodiscard]] static AutoPlaySession ForRun(int levels, BotSkill skill);

    // Counts a finished level; true when it was the last one to play.
    bool FinishLevel(GameState outcome);
    [[nodiscard]] int finished() const noexcept { return levelsFinished; }
    [[nodiscard]] BotSkill skill() const noexcept { return botSkill; }
    // The slips of the level being played.
    [[nodiscard]] const BotMistakes& mistakes() const noexcept { return slips; }

private:
    [[nodiscard]] BotMistakes Next() const;

    int levelsToPlay = 1;
    int levelsFinished = 0;
    int lossesInARow = 0;
    BotSkill botSkill = BotSkill::Careful;
    std::uint64_t seed = 0;
    BotMistakes slips;
};

} // namespace sf::game
