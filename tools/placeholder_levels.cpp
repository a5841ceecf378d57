// Writes simple stand-in level files 9..80 into a content folder (1 to 8 are hand-made demo
// levels and are left alone):
//   placeholder_levels content/LevelsData
// Each level is a straight road with stickmen, a few breakables, a gate pair and an obstacle,
// growing a little longer and tougher with its number. The real levels replace them.

#include <cstdio>
#include <fstream>
#include <string>

#include "game/core/LevelData.h"

namespace {

constexpr int kFirstPlaceholder = 9;

using sf::Vec3;
using namespace sf::game;

LevelData MakeLevel(int n) {
    LevelData level;
    const int segments = 5 + n / 8;
    const float segmentLength = 30.0f;
    const float length = static_cast<float>(segments) * segmentLength;
    level.levelInfoData = {std::min(14, 2 + n / 6), n % 4};
    for (int i = 0; i < segments; ++i) level.roadParts.push_back({Vec3(0, 0, static_cast<float>(i) * segmentLength)});
    for (float z = 12; z < length - 20; z += 18) {
        const float x = (static_cast<int>(z) / 18 % 3 - 1) * 1.5f;
        level.collectableStickmans.push_back({Vec3(x, 0, z)});
        level.moneyDatas.push_back({Vec3(-x, 0.5f, z + 6), Vec3(0, 0, 0)});
    }
    int obstacle = 0;
    for (float z = 40; z < length - 30; z += 45, ++obstacle) {
        BreakableObstacleData b;
        b.position = Vec3((obstacle % 2 == 0 ? -1.2f : 1.2f), 0, z);
        b.damage = 1 + n / 20;
        b.health = 8 + n * 2 + obstacle * 3;
        b.obstacleType = static_cast<BreakableObstacleType>((obstacle + n) % 11);
        level.breakableObstacles.push_back(b);
    }
    MathGateData gates;
    gates.position = Vec3(0, 0, length * 0.5f + 5);
    gates.leftGateValue = 2 + n / 10;
    gates.rightGateValue = n % 3 == 0 ? -(1 + n / 15) : 1 + n / 12;
    gates.isLeftGateActive = gates.isRightGateActive = true;
    level.mathGates.push_back(gates);
    ObstacleData pipe;
    pipe.position = Vec3(n % 2 == 0 ? 1.2f : -1.2f, 0, length * 0.7f);
    pipe.obstacleType = static_cast<ObstacleType>(n % 4);
    pipe.damage = 1 + n / 25;
    level.obstacles.push_back(pipe);
    level.signs.push_back({Vec3(3.5f, 0, 8), Vec3(0, 0, 0)});
    level.finishData = {Vec3(0, 0, length), FinishType::Cross};
    return level;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: placeholder_levels OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int n = kFirstPlaceholder; n <= 80; ++n) {
        const std::string path = folder + "/" + std::to_string(n) + ".json";
        std::ofstream file(path);
        file << MakeLevel(n).Serialise();
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
