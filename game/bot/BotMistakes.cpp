#include "game/bot/BotMistakes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace sf::game {
namespace {

constexpr size_t kRowGates = 8;  // gates of one row that are read; no row has more
constexpr float kRowStep = 0.5f; // road z is rounded to this to name a row: gates of a pair share it

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Where the row begins on the road, whatever the weapon's length makes of the contact's start.
float RoadZ(const RunnerView& runner, const RoadThing& thing) { return thing.z + runner.contactAhead; }

int Opposite(int value) { return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value; }

// The row's values by rank the other way round: its best gate takes its worst's value and back;
// a lone gate, beside the open road, takes its opposite.
void Reverse(std::span<RoadThing*> gates) {
    if (gates.size() == 1) gates[0]->value = Opposite(gates[0]->value);
    if (gates.size() < 2) return;
    // A row holds a few gates: sorted in place by insertion.
    for (size_t i = 1; i < gates.size(); ++i)
        for (size_t k = i; k > 0 && gates[k - 1]->value > gates[k]->value; --k) std::swap(gates[k - 1], gates[k]);
    for (size_t i = 0, j = gates.size() - 1; i < j; ++i, --j)
        std::swap(gates[i]->value, gates[j]->value);
}

} // namespace

BotMistakes::BotMistakes(std::uint64_t seed, int attempt, float share)
    : salt(Mix(seed ^ Mix(static_cast<std::uint64_t>(attempt)))), care(std::clamp(share, 0.0f, 1.0f)) {}

bool BotMistakes::Slips(RoadThingKind kind, float z, float rate) const {
    if (care <= 0.0f) return false;
    const auto row = static_cast<std::int64_t>(std::lround(z / kRowStep));
    const std::uint64_t h = Mix(salt ^ Mix(static_cast<std::uint64_t>(row) * 8u + static_cast<std::uint64_t>(kind)));
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 24) < rate * care;
}

void BotMistakes::Apply(const RunnerView& runner, std::vector<RoadThing>& ahead) const {
    if (careful()) return;
    const float lateDistance = kLateSeconds * std::max(runner.forwardSpeed, RoadPlanner::kSlowest);
    std::erase_if(ahead, [&](const RoadThing& thing) {
        return thing.kind == RoadThingKind::Obstacle && thing.z - runner.z > lateDistance &&
               Slips(thing.kind, RoadZ(runner, thing), kLateRate);
    });
    for (RoadThing& thing : ahead)
        if (thing.kind == RoadThingKind::Breakable && thing.health > 1 && Slips(thing.kind, RoadZ(runner, thing), kStrengthRate))
            thing.health = 1;
    MisreadGates(runner, ahead);
}

void BotMistakes::MisreadGates(const RunnerView& runner, std::vector<RoadThing>& ahead) const {
    for (size_t first = 0; first < ahead.size();) {
        if (ahead[first].kind != RoadThingKind::Gate) {
            ++first;
            continue;
        }
        const float z = RoadZ(runner, ahead[first]);
        std::array<RoadThing*, kRowGates> gates{};
        size_t count = 0, end = first;
        for (; end < ahead.size() && std::abs(RoadZ(runner, ahead[end]) - z) < kRowStep; ++end)
            if (ahead[end].kind == RoadThingKind::Gate && count < kRowGates) gates[count++] = &ahead[end];
        if (Slips(RoadThingKind::Gate, z, kGateRate)) Reverse(std::span(gates.data(), count));
        first = end;
    }
}

} // namespace sf::game
