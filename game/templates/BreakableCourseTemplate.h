#pragma once
// The breakable level-end course under a finish: 44 segments of road, each with its multiplier
// printed on it and a row of blocks across the road with money on top that grow harder down the
// course, a safe in every seventh segment, the best-distance sign, and at the end the wall the
// gun throws its stickmen at, the last row that no runner gets through and the rocket.

namespace sf {
class GameObject;
}

namespace sf::game {

class EndRoad;

class BreakableCourseTemplate {
public:
    static constexpr int kSegments = 44;
    static constexpr float kSegmentLength = 10.0f;
    static constexpr float kFirstSegmentZ = 1.0f; // segment 43 lies 431 units past the finish
    static constexpr int kBlocksPerRow = 3;
    static constexpr int kSafeEvery = 7;      // segments 6, 13, 20, … hold a safe in the middle
    static constexpr int kSafeDamage = 60;    // heavy: running into one registers its segment
    static constexpr int kWallHealth = 8;     // per wall block, one thrown stickman each
    static constexpr int kLastRowDamage = 1000;
    static constexpr int kLastRowHealth = 1000000;

    // Builds the course under `course` and gives it its BreakableLevelEnd, which builds the
    // segments' rows later.
    static void Build(GameObject& course);
    // The blocks and money of segment `index` (the wall and the last row on the last one).
    static void BuildRow(EndRoad& road, int index);

    // Tuning of segment `index`'s blocks.
    [[nodiscard]] static int MultiplierOf(int index);
    [[nodiscard]] static int HealthOf(int index);
    [[nodiscard]] static int DamageOf(int index);
    [[nodiscard]] static float LengthOfCourse();
};

} // namespace sf::game
