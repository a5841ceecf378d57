/*
 * Counts the attempts of a run and prepares the slips of the next one. FinishLevel updates both
 * counters before calling Next, which reads them.
 */
#include "game/bot/AutoPlaySession.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace sf::game {

// The slips are declared last in the class, so the seed and counters Next reads are already set.
AutoPlaySession::AutoPlaySession(int levels, BotSkill skill, std::uint64_t runSeed)
    : levelsToPlay(levels < 1 ? 1 : levels), botSkill(skill), seed(runSeed), slips(Next()) {}

AutoPlaySession AutoPlaySession::ForRun(int levels, BotSkill skill) {
    // The careful bot draws nothing, so its runs stay as they were.
    const std::uint64_t seed =
        skill == BotSkill::Player ? static_cast<std::uint64_t>(Random::Range(0, std::numeric_limits<int>::max())) : 0;
    return AutoPlaySession(levels, skill, seed);
}

bool AutoPlaySession::FinishLevel(GameState outcome) {
    ++levelsFinished;
    lossesInARow = outcome == GameState::Success ? 0 : lossesInARow + 1;
    slips = Next();
    return levelsFinished >= levelsToPlay;
}

BotMistakes AutoPlaySession::Next() const {
    if (botSkill == BotSkill::Careful) return {};
    // Two losses in a row keep a quarter of the slips; a success brings the share back to 1.
    return {seed, levelsFinished, std::pow(kCareAfterLoss, static_cast<float>(lossesInARow))};
}

} // namespace sf::game
