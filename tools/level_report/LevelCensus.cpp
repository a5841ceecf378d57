/*
 * Reduces a loaded level to one count per object kind plus a few settings, then compares and
 * prints those counts. The counts carry no names of their own: an entry's position ties it to
 * kKinds, and the lookup, the comparison and the summary all rely on that.
 */
#include "tools/level_report/LevelCensus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sf::levelreport {
namespace {

template <typename List> int Size(const List& list) {
    return static_cast<int>(list.size());
}

// A difference of one passes whatever the size. Beyond that the larger count decides: 40 and 44
// are close (4 against 4.4), 40 and 45 are not (5 against 4.5).
bool Close(int a, int b) {
    const float larger = static_cast<float>(std::max(a, b));
    return static_cast<float>(std::abs(a - b)) <= std::max(1.0f, LevelCensus::kAlikeTolerance * larger);
}

} // namespace

LevelCensus LevelCensus::Of(const game::LevelData& level) {
    LevelCensus census;
    // Must stay in the order of kKinds; a swapped entry would still compile and be reported under
    // the wrong kind.
    census.counts = {Size(level.collectableStickmans),
                     Size(level.moneyDatas),
                     Size(level.breakableObstacles),
                     Size(level.mathGates),
                     Size(level.skinCases),
                     Size(level.explosiveBarrels),
                     Size(level.escapingGiants),
                     Size(level.jumpRamps),
                     Size(level.turnPlatforms),
                     Size(level.obstacles),
                     Size(level.rotatingObstacles),
                     Size(level.roaringGiants),
                     Size(level.tutorials),
                     Size(level.signs),
                     Size(level.bonusLevelSigns)};
    census.maxGun = level.levelInfoData.maxGunIndex;
    census.environment = level.levelInfoData.environmentIndex;
    census.finish = level.finishData.finishType;
    census.finishZ = level.finishData.position.z;
    census.onPath = !level.roadPath.empty();
    return census;
}

int LevelCensus::count(std::string_view kind) const {
    const auto at = std::find(kKinds.begin(), kKinds.end(), kind);
    return at == kKinds.end() ? 0 : counts[static_cast<size_t>(at - kKinds.begin())];
}

bool LevelCensus::IsAlike(const LevelCensus& other) const {
    // Presence is compared apart from the amount because Close(0, 1) holds, yet a kind only one
    // level has makes them differ.
    for (size_t k = 0; k < kKinds.size(); ++k)
        if ((counts[k] > 0) != (other.counts[k] > 0) || !Close(counts[k], other.counts[k])) return false;
    return true;
}

std::string LevelCensus::Summary() const {
    std::string text;
    for (size_t k = 0; k < kKinds.size(); ++k) {
        if (counts[k] == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(counts[k]) + " " + std::string(kKinds[k]);
    }
    return text.empty() ? "nothing" : text;
}

} // namespace sf::levelreport
