/*
 * Judges the road in units of stickmen: for one thing ahead and one lane it works out whether they
 * meet, whether the gun can break or wear the thing down first, and what the meeting pays or
 * costs. LanePlan asks these questions per row and lane and adds the scores up backwards. The
 * functions keep no state, and the verdict on a block rests on ShotLead throughout, so contact
 * start, harm and score agree.
 */
#include "game/bot/RoadPlanner.h"

#include "game/bot/LanePlan.h"
#include "game/objects/MathGate.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr float kAimInset = 0.1f;       // the muzzle this far inside a block's width to hit it
// Costs on top of the stickmen lost, in stickmen: the bounce back throws the runner off its plan.
constexpr float kObstacleBounce = 2.0f;
constexpr float kBlockBounce = 1.0f;
constexpr float kShotBonus = 0.5f;      // a block shot down also clears the lane

} // namespace

// The ends may come in either order; lanes still ascend, since LanePlan takes the gap between the
// first two as its spacing.
RoadPlanner::Lanes RoadPlanner::LanePositions(const RunnerView& runner) {
    const float low = std::min(runner.lowX, runner.highX);
    const float high = std::max(runner.lowX, runner.highX);
    Lanes lanes{};
    for (int i = 0; i < kLanes; ++i)
        lanes[static_cast<size_t>(i)] = low + (high - low) * static_cast<float>(i) / static_cast<float>(kLanes - 1);
    return lanes;
}

// Edges that only meet do not touch. A negative margin can shrink the runner to less than a point,
// as Score does for good gates.
bool RoadPlanner::Touches(const RunnerView& runner, const RoadThing& thing, float x, float margin) {
    const float reach = runner.halfWidth + margin;
    return x + reach > thing.minX && x - reach < thing.maxX;
}

// Catches what lies between two clear lanes: with a reach of 1, a move from -2 to 2 hits a thing
// spanning -0.3 to 0.3 that neither end touches.
bool RoadPlanner::Sweeps(const RunnerView& runner, const RoadThing& thing, float a, float b) {
    const float reach = runner.halfWidth + kHarmMargin;
    return std::max(a, b) + reach > thing.minX && std::min(a, b) - reach < thing.maxX;
}

bool RoadPlanner::InLineOfFire(const RunnerView& runner, const RoadThing& thing, float x) {
    const float muzzle = x + runner.muzzleOffset;
    return muzzle > thing.minX + kAimInset && muzzle < thing.maxX - kAimInset;
}

// Distance before the block at which the muzzle must be lined up; -1 means it cannot be broken, 0
// that no shot is needed.
float RoadPlanner::ShotLead(const RunnerView& runner, const RoadThing& breakable) {
    if (!breakable.inGunSight) return -1.0f;
    if (breakable.health <= 0) return 0.0f;
    if (runner.stickmen <= 0 || runner.gunDamage <= 0 || runner.fireInterval <= 0.0f) return -1.0f;
    // The first shot leaves as soon as the muzzle is in line, then one per interval.
    const float shots = std::ceil(static_cast<float>(breakable.health) / static_cast<float>(runner.gunDamage));
    // Health 10 at damage 3 takes 4 shots, so 3 intervals plus the reaction time.
    const float seconds = (shots - 1.0f) * runner.fireInterval + kReaction;
    const float lead = seconds * std::max(runner.forwardSpeed, kSlowest);
    // Beyond the gun's range the first shots would fall short, so the block counts as unbreakable.
    return lead <= runner.gunRange ? lead : -1.0f;
}

int RoadPlanner::DamageBeforeReaching(const RunnerView& runner, const RoadThing& giant) {
    if (!giant.inGunSight || runner.stickmen <= 0 || runner.gunDamage <= 0 || runner.fireInterval <= 0.0f) return 0;
    const float inRange = std::clamp(giant.z - runner.z, 0.0f, runner.gunRange);
    const float seconds = inRange / std::max(runner.forwardSpeed, kSlowest) - kReaction;
    // Without this the cast would round a small negative time to 0 and still credit one shot.
    if (seconds < 0.0f) return 0;
    // The first shot leaves as soon as the muzzle is in line, then one per interval.
    return (static_cast<int>(seconds / runner.fireInterval) + 1) * runner.gunDamage;
}

// Goes by the runner's distance now: with a lead of 12, a block 15 ahead can be broken, one 11
// ahead no longer.
bool RoadPlanner::CanShootDown(const RunnerView& runner, const RoadThing& breakable) {
    const float lead = ShotLead(runner, breakable);
    return lead >= 0.0f && lead <= breakable.z - runner.z;
}

// A firing lane must be reached earlier: for a block at 110 with a lead of 12, by 98.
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
    case RoadThingKind::Giant: return false;
    }
    return false;
}

float RoadPlanner::Score(const RunnerView& runner, const RoadThing& thing, float x) {
    const auto harm = [&runner](int lost, float bounce) {
        // With 5 stickmen, losing 4 to an obstacle scores -6; losing 5 is fatal.
        return lost >= runner.stickmen ? kFatal : -(static_cast<float>(lost) + bounce);
    };
    switch (thing.kind) {
    case RoadThingKind::Stickman:
        return Touches(runner, thing, x, 0.0f) ? static_cast<float>(thing.value) : 0.0f;
    case RoadThingKind::Money:
        return Touches(runner, thing, x, 0.0f) ? kMoneyWorth * static_cast<float>(thing.value) : 0.0f;
    case RoadThingKind::Gate:
        if (thing.value < 0) return Touches(runner, thing, x, kHarmMargin) ? harm(MathGate::Count(thing.value), 0.0f) : 0.0f;
        // A good gate pays only with the runner's centre well inside it, while a bad one already
        // costs at a graze.
        return Touches(runner, thing, x, -runner.halfWidth - kGateInset) ? static_cast<float>(thing.value) : 0.0f;
    case RoadThingKind::Obstacle:
        return Touches(runner, thing, x, kHarmMargin) ? harm(thing.damage, kObstacleBounce) : 0.0f;
    case RoadThingKind::Breakable:
        // Lined up early enough, the gun breaks it first and its rewards land further on.
        if (InLineOfFire(runner, thing, x) && CanShootDown(runner, thing)) return thing.worth + kShotBonus;
        // A breakable block still costs in a lane that touches it without lining up the muzzle.
        return Touches(runner, thing, x, kHarmMargin) ? harm(thing.damage, kBlockBounce) : 0.0f;
    case RoadThingKind::Giant: {
        if (!InLineOfFire(runner, thing, x) || thing.health <= 0) return 0.0f;
        const float share = static_cast<float>(DamageBeforeReaching(runner, thing)) / static_cast<float>(thing.health);
        // Wearing off 40 of 100 health earns 0.4 of the worth; surplus damage earns nothing more.
        return thing.worth * std::min(share, 1.0f);
    }
    }
    return 0.0f;
}

// Plans afresh on each call; `ahead` must run nearest first, as Choose skips passed rows from the
// front.
float RoadPlanner::ChooseX(const RunnerView& runner, std::span<const RoadThing> ahead) {
    LanePlan plan;
    plan.Make(runner, ahead);
    return plan.Choose(runner, ahead);
}

} // namespace sf::game
