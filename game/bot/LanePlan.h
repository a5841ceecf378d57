#pragma once
// The bot's plan over the road ahead: per row (object ahead) and lane, whether it hurts, where
// the lane meets and leaves it, and the most the road pays from there on, worked out backwards
// from the farthest row. A plan holds for as long as the road looks the same: the same things
// ahead, the same runner and gun, and the same blocks the gun can break in time. Only the
// runner's place along and across the road moves on, and the lane to steer to is picked from it.

#include <array>
#include <cstddef>
#include <span>

#include "game/bot/RoadPlanner.h"

namespace sf::game {

class LanePlan {
public:
    // Whether the plan last made answers for this view as a new one would.
    [[nodiscard]] bool Holds(const RunnerView& runner, std::span<const RoadThing> ahead) const;
    void Make(const RunnerView& runner, std::span<const RoadThing> ahead);
    // The world x to steer to, from a plan that holds for this view.
    [[nodiscard]] float Choose(const RunnerView& runner, std::span<const RoadThing> ahead) const;

private:
    using Lanes = RoadPlanner::Lanes;
    static constexpr size_t kRows = RoadPlanner::kMaxRows;

    [[nodiscard]] float Lane(int j) const { return lanes[static_cast<size_t>(j)]; }
    [[nodiscard]] float Reach(float dz) const;
    // Whether a sideways move from `a` to `b` beside the rows up to `last` still alongside after
    // `since` runs into anything of them that hurts.
    [[nodiscard]] bool Crosses(std::span<const RoadThing> ahead, size_t last, float since, float a, float b) const;
    // Whether the plan can go from lane j at `row` to lane k at the next row.
    [[nodiscard]] bool CanMove(std::span<const RoadThing> ahead, size_t row, int j, int k) const;
    // The best lane of a row reachable from `from`, the nearest of equals; -1 when none is.
    template <typename Reachable> [[nodiscard]] int BestFrom(size_t row, float from, Reachable&& reachable) const;

    // What the plan was made from.
    RunnerView madeFor;
    std::array<RoadThing, kRows> things{};
    std::array<bool, kRows> shotDown{};
    size_t rows = 0;
    bool made = false;
    bool aiming = false; // some row is a block the gun breaks in time or a giant: the muzzle counts

    Lanes lanes{};
    float spacing = 0.0f;
    float forward = 0.0f;
    std::array<bool, kRows> hurts{};
    std::array<Lanes, kRows> entry{}, leave{}, value{};
};

} // namespace sf::game
