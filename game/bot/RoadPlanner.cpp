#include "game/bot/RoadPlanner.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr float kSlowest = 1.0f;       // forward speed assumed while bouncing or stopped, units per second
constexpr float kSidewaysShare = 0.8f; // of the sideways speed counted on: the runner eases into its target
constexpr float kTie = 1e-4f;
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
        if (thing.value < 0) return Touches(runner, thing, x, kHarmMargin) ? harm(-thing.value, 0.0f) : 0.0f;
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
    const float here = std::clamp(runner.x, lanes.front(), lanes.back());
    const size_t rows = std::min(ahead.size(), static_cast<size_t>(kMaxRows));
    if (rows == 0) return here;

    // Where the runner is past every object up to a row: it may change lanes only after that.
    std::array<float, kMaxRows> clearedAt{};
    for (size_t row = 0; row < rows; ++row)
        clearedAt[row] = std::max(ahead[row].endZ, row > 0 ? clearedAt[row - 1] : ahead[row].endZ);

    // Backwards over the rows: best[j] is the most the rest of the road pays from lane j. A lane
    // that shoots a breakable down must be taken that much earlier.
    Lanes best{};
    for (size_t row = rows; row-- > 0;) {
        Lanes entryNext{};
        if (row + 1 < rows)
            for (int k = 0; k < kLanes; ++k)
                entryNext[static_cast<size_t>(k)] = EntryZ(runner, ahead[row + 1], lanes[static_cast<size_t>(k)]);
        Lanes scored{};
        for (int j = 0; j < kLanes; ++j) {
            const float x = lanes[static_cast<size_t>(j)];
            float future = row + 1 < rows ? kFatal * 1e3f : 0.0f;
            for (int k = 0; row + 1 < rows && k < kLanes; ++k)
                if (std::abs(lanes[static_cast<size_t>(k)] - x) <= reach(entryNext[static_cast<size_t>(k)] - clearedAt[row]))
                    future = std::max(future, best[static_cast<size_t>(k)]);
            scored[static_cast<size_t>(j)] = Score(runner, ahead[row], x) + future;
        }
        best = scored;
    }

    // The lane to be in at the first row: the best reachable one, the nearest of equals.
    float chosen = here, chosenValue = kFatal * 1e6f;
    for (int j = 0; j < kLanes; ++j) {
        const float x = lanes[static_cast<size_t>(j)];
        const float value = best[static_cast<size_t>(j)];
        const float distance = std::abs(x - here);
        if (distance > reach(EntryZ(runner, ahead[0], x) - runner.z)) continue;
        if (value > chosenValue + kTie || (value > chosenValue - kTie && distance < std::abs(chosen - here))) {
            chosen = x;
            chosenValue = value;
        }
    }
    return chosen;
}

} // namespace sf::game
