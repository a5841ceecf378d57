#pragma once
// What a level file holds, counted by kind, with the level-wide settings the report shows. Two
// levels are alike when they hold the same kinds in about the same numbers: a player would meet
// the same level again under another theme.

#include "game/core/LevelData.h"

#include <array>
#include <string>
#include <string_view>

namespace sf::levelreport {

class LevelCensus {
public:
    // The object lists of the level format, road parts aside (the length says more).
    static constexpr std::array<std::string_view, 15> kKinds = {
        "CollectableStickmans", "MoneyDatas",     "BreakableObstacles", "MathGates",     "SkinCases",
        "ExplosiveBarrels",     "EscapingGiants", "JumpRamps",          "TurnPlatforms", "Obstacles",
        "RotatingObstacles",    "RoaringGiants",  "Tutorials",          "Signs",         "BonusLevelSigns"};
    // Counts closer than this share of the larger one (or than one object) count as the same.
    static constexpr float kAlikeTolerance = 0.1f;

    [[nodiscard]] static LevelCensus Of(const game::LevelData& level);

    [[nodiscard]] int count(std::string_view kind) const; // 0 for a kind the format lacks
    [[nodiscard]] int maxGunIndex() const noexcept { return maxGun; }
    [[nodiscard]] int environmentIndex() const noexcept { return environment; }
    [[nodiscard]] game::FinishType finishType() const noexcept { return finish; }
    [[nodiscard]] float length() const noexcept { return finishZ; } // the finish's z, along the road
    [[nodiscard]] bool curved() const noexcept { return onPath; }

    // The same kinds present, and each count within kAlikeTolerance.
    [[nodiscard]] bool IsAlike(const LevelCensus& other) const;
    // "12 CollectableStickmans, 3 MathGates, ...": the kinds present, in kKinds order.
    [[nodiscard]] std::string Summary() const;

private:
    std::array<int, kKinds.size()> counts{};
    int maxGun = 0;
    int environment = 0;
    game::FinishType finish = game::FinishType::Breakable;
    float finishZ = 0.0f;
    bool onPath = false;
};

} // namespace sf::levelreport
