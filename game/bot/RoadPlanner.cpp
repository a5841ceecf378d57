#include "game/bot/RoadPlanner.h"

#include "game/objects/MathGate.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr float kSlowest = 1.0f;       // forward speed assumed while bouncing or stopped, units per second
constexpr float kSidewaysShare = 0.8f; // of the sideways speed counted on: the runner eases into its target
constexpr float kTie = 1e-4f;
constexpr float kPastEntry = 0.3f;     // units past the start of contact: the contact has surely happened
constexpr float kAimInset = 0.1f;       // the muzzle this far inside a block's width to hit it
// Costs on top of the stickmen lost, in stickmen: the bounce back throws the runner off its plan.
constexpr float kObstacleBounce = 2.0f;
constexpr float kBlockBounce = 1.0f;
constexpr float kShotBonus = 0.5f;      // a block shot down also clears the lane

} // namespace

RoadPlanner::Lanes RoadPlanner::LanePositions(const RunnerView& runner) {
    const float low = std::min(runner.lowX, runner.highX);
    const float high = std::max(runner.lowX, runner.highX);
    Lanes lanes{};
    for (int i = 0; i < kLanes; ++i)
        lanes[static_cast<size_t>(i)] = low + (high - low) * static_cast<float>(i) / static_cast<float>(kLanes - 1);
    return lanes;
}

bool RoadPlanner::Touches(const RunnerView& runner, const RoadThing& thing, float x, float margin) {
    const float reach = runner.halfWidth + margin;
    return x + reach > thing.minX && x - reach < thing.maxX;
}

bool RoadPlanner::Sweeps(const RunnerView& runner, const RoadThing& thing, float a, float b) {
    const float reach = runner.halfWidth + kHarmMargin;
    return std::max(a, b) + reach > thing.minX && std::min(a, b) - reach < thing.maxX;
}

bool RoadPlanner::InLineOfFire(const RunnerView& runner, const RoadThing& thing, float x) {
    const float muzzle = x + runner.muzzleOffset;
    return muzzle > thing.minX + kAimInset && muzzle < thing.maxX - kAimInset;
}

float RoadPlanner::ShotLead(const RunnerView& runner, const RoadThing& breakable) {
    if (!breakable.inGunSight) return -1.0f;
    if (breakable.health <= 0) return 0.0f;
    if (runner.stickmen <= 0 || runner.gunDamage <= 0 || runner.fireInterval <= 0.0f) return -1.0f;
    // The first shot leaves as soon as the muzzle is in line, then one per interval.
    const float shots = std::ceil(static_cast<float>(breakable.health) / static_cast<float>(runner.gunDamage));
    const float seconds = (shots - 1.0f) * runner.fireInterval + kReaction;
    const float lead = seconds * std::max(runner.forwardSpeed, kSlowest);
    return lead <= runner.gunRange ? lead : -1.0f;
}

bool RoadPlanner::CanShootDown(const RunnerView& runner, const RoadThing& breakable) {
    const float lead = ShotLead(runner, breakable);
    return lead >= 0.0f && lead <= breakable.z - runner.z;
}

float RoadPlanner::EntryZ(const RunnerView& runner, const RoadThing& thing, float x) {
    if (thing.kind != RoadThingKind::Breakable || !InLineOfFire(runner, thing, x) || !CanShootDown(runner, thing))
        return thing.z;
    return thing.z - ShotLead(runner, thing);
}

bool RoadPlanner::Hurts(const RunnerView& runner, const RoadThing& thing) {
    switch (thing.kind) {
    case RoadThingKind::Stickman:
    case RoadThingKind::Money: return false;
    case RoadThingKind::Gate: return thing.value < 0;
    case RoadThingKind::Obstacle: return true;
    case RoadThingKind::Breakable: return !CanShootDown(runner, thing);
    }
    return false;
}

float RoadPlanner::Score(const RunnerView& runner, const RoadThing& thing, float x) {
    const auto harm = [&runner](int lost, float bounce) {
        return lost >= runner.stickmen ? kFatal : -(static_cast<float>(lost) + bounce);
    };
    switch (thing.kind) {
    case RoadThingKind::Stickman:
        return Touches(runner, thing, x, 0.0f) ? static_cast<float>(thing.value) : 0.0f;
    case RoadThingKind::Money:
        return Touches(runner, thing, x, 0.0f) ? kMoneyWorth * static_cast<float>(thing.value) : 0.0f;
    case RoadThingKind::Gate:
        if (thing.value < 0) return Touches(runner, thing, x, kHarmMargin) ? harm(MathGate::Count(thing.value), 0.0f) : 0.0f;
        return Touches(runner, thing, x, -runner.halfWidth - kGateInset) ? static_cast<float>(thing.value) : 0.0f;
    case RoadThingKind::Obstacle:
        return Touches(runner, thing, x, kHarmMargin) ? harm(thing.damage, kObstacleBounce) : 0.0f;
    case RoadThingKind::Breakable:
        // Lined up early enough, the gun breaks it first and its rewards land further on.
        if (InLineOfFire(runner, thing, x) && CanShootDown(runner, thing)) return thing.worth + kShotBonus;
        return Touches(runner, thing, x, kHarmMargin) ? harm(thing.damage, kBlockBounce) : 0.0f;
    }
    return 0.0f;
}

float RoadPlanner::ChooseX(const RunnerView& runner, std::span<const RoadThing> ahead) {
    const Lanes lanes = LanePositions(runner);
    const float spacing = lanes[1] - lanes[0];
    const float forward = std::max(runner.forwardSpeed, kSlowest);
    const auto reach = [&](float dz) {
        return runner.sidewaysSpeed * kSidewaysShare * std::max(0.0f, dz) / forward + spacing * 0.5f;
    };
    const auto lane = [&lanes](int j) { return lanes[static_cast<size_t>(j)]; };
    const float here = std::clamp(runner.x, lanes.front(), lanes.back());
    const size_t rows = std::min(ahead.size(), static_cast<size_t>(kMaxRows));
    if (rows == 0) return here;

    // Per row, worked out once: whether it hurts, where each lane meets it and leaves it.
    std::array<bool, kMaxRows> hurts{};
    std::array<Lanes, kMaxRows> entry{}, leave{};
    for (size_t row = 0; row < rows; ++row) {
        hurts[row] = Hurts(runner, ahead[row]);
        for (int j = 0; j < kLanes; ++j) {
            entry[row][static_cast<size_t>(j)] = EntryZ(runner, ahead[row], lane(j));
            // A lane beside something that hurts holds until the runner is past it.
            const bool holds = hurts[row] && Touches(runner, ahead[row], lane(j), kHarmMargin);
            leave[row][static_cast<size_t>(j)] = holds ? ahead[row].endZ : ahead[row].z;
        }
    }
    // A sideways move from `a` to `b` beside the rows up to `last` still alongside after `since`
    // must not run into anything of them that hurts.
    const auto crosses = [&](size_t last, float since, float a, float b) {
        for (size_t h = 0; h <= last && h < rows; ++h)
            if (hurts[h] && ahead[h].endZ > since && Sweeps(runner, ahead[h], a, b)) return true;
        return false;
    };
    // Whether the plan can go from lane j at `row` to lane k at the next row; a lane that shoots
    // a breakable down must be taken that much earlier.
    const auto canMove = [&](size_t row, int j, int k) {
        const float from = leave[row][static_cast<size_t>(j)];
        return std::abs(lane(k) - lane(j)) <= reach(entry[row + 1][static_cast<size_t>(k)] - from) &&
               (j == k || !crosses(row, from, lane(j), lane(k)));
    };

    // Backwards over the rows: value[row][j] is the most the road pays from lane j at that row on.
    std::array<Lanes, kMaxRows> value{};
    for (size_t row = rows; row-- > 0;)
        for (int j = 0; j < kLanes; ++j) {
            float future = row + 1 < rows ? kFatal * 1e3f : 0.0f;
            for (int k = 0; row + 1 < rows && k < kLanes; ++k)
                if (canMove(row, j, k)) future = std::max(future, value[row + 1][static_cast<size_t>(k)]);
            value[row][static_cast<size_t>(j)] = Score(runner, ahead[row], lane(j)) + future;
        }

    // The best lane reachable for a row from `from`, the nearest of equals.
    const auto bestFrom = [&](size_t row, float from, auto&& reachable) {
        int chosen = -1;
        for (int j = 0; j < kLanes; ++j) {
            if (!reachable(j)) continue;
            const float v = value[row][static_cast<size_t>(j)];
            const float best = chosen < 0 ? 0.0f : value[row][static_cast<size_t>(chosen)];
            if (chosen < 0 || v > best + kTie ||
                (v > best - kTie && std::abs(lane(j) - from) < std::abs(lane(chosen) - from)))
                chosen = j;
        }
        return chosen;
    };
    size_t beside = 0; // rows whose contact has begun
    while (beside < rows && ahead[beside].z < runner.z) ++beside;
    int j = bestFrom(0, here, [&](int k) {
        return std::abs(lane(k) - here) <= reach(entry[0][static_cast<size_t>(k)] - runner.z) &&
               (beside == 0 || !crosses(beside - 1, runner.z, here, lane(k)));
    });
    if (j < 0) return here;
    // Rows the runner is already beside, their contact made, only fix where it is now: it steers
    // for the first row still to come.
    for (size_t row = 0; row + 1 < rows && ahead[row].z < runner.z - kPastEntry; ++row) {
        const int from = j;
        const int next = bestFrom(row + 1, lane(from), [&](int k) { return canMove(row, from, k); });
        if (next < 0) break;
        j = next;
    }
    return lane(j);
}

} // namespace sf::game
