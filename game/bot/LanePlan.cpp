#include "game/bot/LanePlan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sf::game {
namespace {

constexpr float kSidewaysShare = 0.8f; // of the sideways speed counted on: the runner eases into its target
constexpr float kTie = 1e-4f;
constexpr float kPastEntry = 0.3f;     // units past the start of contact: the contact has surely happened

// Everything of the runner the plan depends on: all but its place along and across the road.
// How far its contact reaches shows in the things' z already; the muzzle only counts for a block
// the gun can break or a giant to line up with, which `aiming` says the plan has.
bool SameRunner(const RunnerView& a, const RunnerView& b, bool aiming) {
    return a.lowX == b.lowX && a.highX == b.highX && a.halfWidth == b.halfWidth && a.forwardSpeed == b.forwardSpeed &&
           a.sidewaysSpeed == b.sidewaysSpeed && (!aiming || a.muzzleOffset == b.muzzleOffset) &&
           a.stickmen == b.stickmen && a.gunDamage == b.gunDamage && a.fireInterval == b.fireInterval &&
           a.gunRange == b.gunRange;
}

bool SameThing(const RoadThing& a, const RoadThing& b) {
    return a.kind == b.kind && a.minX == b.minX && a.maxX == b.maxX && a.z == b.z && a.endZ == b.endZ &&
           a.value == b.value && a.damage == b.damage && a.health == b.health && a.worth == b.worth &&
           a.inGunSight == b.inGunSight;
}

// Whether the runner now can break it in time; what the plan of a breakable depends on.
bool ShotDown(const RunnerView& runner, const RoadThing& thing) {
    return thing.kind == RoadThingKind::Breakable && RoadPlanner::CanShootDown(runner, thing);
}

} // namespace

bool LanePlan::Holds(const RunnerView& runner, std::span<const RoadThing> ahead) const {
    const size_t count = std::min(ahead.size(), kRows);
    if (!made || count != rows || !SameRunner(runner, madeFor, aiming)) return false;
    for (size_t row = 0; row < rows; ++row)
        if (!SameThing(ahead[row], things[row]) || ShotDown(runner, ahead[row]) != shotDown[row]) return false;
    // What lining up with a giant pays shrinks as the runner nears it.
    return std::none_of(things.begin(), things.begin() + static_cast<std::ptrdiff_t>(rows),
                        [](const RoadThing& t) { return t.kind == RoadThingKind::Giant; });
}

float LanePlan::Reach(float dz) const {
    return madeFor.sidewaysSpeed * kSidewaysShare * std::max(0.0f, dz) / forward + spacing * 0.5f;
}

bool LanePlan::Crosses(std::span<const RoadThing> ahead, size_t last, float since, float a, float b) const {
    for (size_t h = 0; h <= last && h < rows; ++h)
        if (hurts[h] && ahead[h].endZ > since && RoadPlanner::Sweeps(madeFor, ahead[h], a, b)) return true;
    return false;
}

bool LanePlan::CanMove(std::span<const RoadThing> ahead, size_t row, int j, int k) const {
    const float from = leave[row][static_cast<size_t>(j)];
    return std::abs(Lane(k) - Lane(j)) <= Reach(entry[row + 1][static_cast<size_t>(k)] - from) &&
           (j == k || !Crosses(ahead, row, from, Lane(j), Lane(k)));
}

void LanePlan::Make(const RunnerView& runner, std::span<const RoadThing> ahead) {
    madeFor = runner;
    rows = std::min(ahead.size(), kRows);
    made = true;
    lanes = RoadPlanner::LanePositions(runner);
    spacing = lanes[1] - lanes[0];
    forward = std::max(runner.forwardSpeed, RoadPlanner::kSlowest);
    aiming = false;
    for (size_t row = 0; row < rows; ++row) {
        things[row] = ahead[row];
        shotDown[row] = ShotDown(runner, ahead[row]);
        aiming = aiming || shotDown[row] || ahead[row].kind == RoadThingKind::Giant;
        hurts[row] = RoadPlanner::Hurts(runner, ahead[row]);
        for (int j = 0; j < RoadPlanner::kLanes; ++j) {
            entry[row][static_cast<size_t>(j)] = RoadPlanner::EntryZ(runner, ahead[row], Lane(j));
            // A lane beside something that hurts holds until the runner is past it.
            const bool holds = hurts[row] && RoadPlanner::Touches(runner, ahead[row], Lane(j), RoadPlanner::kHarmMargin);
            leave[row][static_cast<size_t>(j)] = holds ? ahead[row].endZ : ahead[row].z;
        }
    }
    // Backwards over the rows: value[row][j] is the most the road pays from lane j at that row on.
    for (size_t row = rows; row-- > 0;)
        for (int j = 0; j < RoadPlanner::kLanes; ++j) {
            float future = row + 1 < rows ? RoadPlanner::kFatal * 1e3f : 0.0f;
            for (int k = 0; row + 1 < rows && k < RoadPlanner::kLanes; ++k)
                if (CanMove(ahead, row, j, k)) future = std::max(future, value[row + 1][static_cast<size_t>(k)]);
            value[row][static_cast<size_t>(j)] = RoadPlanner::Score(runner, ahead[row], Lane(j)) + future;
        }
}

template <typename Reachable> int LanePlan::BestFrom(size_t row, float from, Reachable&& reachable) const {
    int chosen = -1;
    for (int j = 0; j < RoadPlanner::kLanes; ++j) {
        if (!reachable(j)) continue;
        const float v = value[row][static_cast<size_t>(j)];
        const float best = chosen < 0 ? 0.0f : value[row][static_cast<size_t>(chosen)];
        if (chosen < 0 || v > best + kTie || (v > best - kTie && std::abs(Lane(j) - from) < std::abs(Lane(chosen) - from)))
            chosen = j;
    }
    return chosen;
}

float LanePlan::Choose(const RunnerView& runner, std::span<const RoadThing> ahead) const {
    const float here = std::clamp(runner.x, lanes.front(), lanes.back());
    if (rows == 0) return here;
    size_t beside = 0; // rows whose contact has begun
    while (beside < rows && ahead[beside].z < runner.z) ++beside;
    int j = BestFrom(0, here, [&](int k) {
        return std::abs(Lane(k) - here) <= Reach(entry[0][static_cast<size_t>(k)] - runner.z) &&
               (beside == 0 || !Crosses(ahead, beside - 1, runner.z, here, Lane(k)));
    });
    if (j < 0) return here;
    // Rows the runner is already beside, their contact made, only fix where it is now: it steers
    // for the first row still to come.
    for (size_t row = 0; row + 1 < rows && ahead[row].z < runner.z - kPastEntry; ++row) {
        const int from = j;
        const int next = BestFrom(row + 1, Lane(from), [&](int k) { return CanMove(ahead, row, from, k); });
        if (next < 0) break;
        j = next;
    }
    return Lane(j);
}

} // namespace sf::game
