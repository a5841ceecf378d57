#pragma once
// A level's road and everything on it copied end to end behind its finish, the finish moved to
// the end; the tutorial and signs stay where they are. The long levels of the benchmarks.

#include <vector>

#include "game/core/LevelData.h"

namespace sf::bench {

template <typename Record> void RepeatAlongRoad(std::vector<Record>& records, int copies, float length) {
    const size_t original = records.size();
    for (int copy = 1; copy < copies; ++copy)
        for (size_t i = 0; i < original; ++i) {
            Record r = records[i];
            r.position.z += length * static_cast<float>(copy);
            records.push_back(r);
        }
}

inline game::LevelData CopiedLevel(const game::LevelData& level, int copies) {
    game::LevelData out = level;
    const float length = level.finishData.position.z;
    RepeatAlongRoad(out.roaringGiants, copies, length);
    RepeatAlongRoad(out.roadParts, copies, length);
    RepeatAlongRoad(out.collectableStickmans, copies, length);
    RepeatAlongRoad(out.moneyDatas, copies, length);
    RepeatAlongRoad(out.breakableObstacles, copies, length);
    RepeatAlongRoad(out.mathGates, copies, length);
    RepeatAlongRoad(out.explosiveBarrels, copies, length);
    RepeatAlongRoad(out.escapingGiants, copies, length);
    RepeatAlongRoad(out.jumpRamps, copies, length);
    RepeatAlongRoad(out.turnPlatforms, copies, length);
    RepeatAlongRoad(out.obstacles, copies, length);
    RepeatAlongRoad(out.rotatingObstacles, copies, length);
    out.finishData.position.z = length * static_cast<float>(copies);
    return out;
}

} // namespace sf::bench
