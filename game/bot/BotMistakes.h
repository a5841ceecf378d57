#pragma once
// The slips of a bot that plays like a person: now and then it reads a row of gates the wrong
// way round and heads for the worse one, takes a row of blocks for weaker than it is and runs at
// it firing, thrown back again and again until it breaks or the gun is empty, or sees an obstacle
// only when it is almost upon it, too late to step aside. Whether a row is slipped on is a hash of
// the run's seed, the attempt and the row's place on the road, never of frame timing, so the same
// seed gives the same run and a retry slips elsewhere. The careful bot (no slips) sees the road
// as it is.

#include <cstdint>
#include <vector>

#include "game/bot/RoadPlanner.h"

namespace sf::game {

class BotMistakes {
public:
    static constexpr float kGateRate = 0.35f;     // share of gate rows read the wrong way round
    static constexpr float kStrengthRate = 0.15f; // share of block rows taken for breakable by one shot
    static constexpr float kLateRate = 0.25f;     // share of obstacle rows seen late
    static constexpr float kLateSeconds = 0.05f;  // of running between seeing a late row and meeting it

    BotMistakes() = default; // careful
    // `share` in 0..1 scales the rates: 1 a first try, less on a level it has lost before.
    BotMistakes(std::uint64_t seed, int attempt, float share);

    [[nodiscard]] bool careful() const noexcept { return care <= 0.0f; }
    // Turns what lies ahead (nearest first) into what the bot believes it sees.
    void Apply(const RunnerView& runner, std::vector<RoadThing>& ahead) const;

private:
    // Whether the row of `kind` starting at road z `z` is slipped on, at `rate`.
    [[nodiscard]] bool Slips(RoadThingKind kind, float z, float rate) const;
    void MisreadGates(const RunnerView& runner, std::vector<RoadThing>& ahead) const;

    std::uint64_t salt = 0;
    float care = 0.0f; // the share of the rates slipped at
};

} // namespace sf::game
