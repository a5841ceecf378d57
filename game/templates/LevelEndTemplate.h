#pragma once
// The two level ends a finish holds, built from primitives under the finish object: the cross
// level end (its road, the walk target with the throw run and the multiplier row below the
// ground) and the place of the breakable level-end course, which the finish builds only when it
// shows it. The finish shows one of them.

namespace sf {
class GameObject;
}

namespace sf::game {

class Finish;

class LevelEndTemplate {
public:
    // The top weapon of the ladder holds 60 stickmen: their run, and the ten blocks more that the
    // row raises, stay on the course.
    static constexpr int kLongestRun = 64; // stickmen whose run still ends on the road
    static constexpr int kMultiplierBlocks = kLongestRun + 10;
    static constexpr float kFirstFactor = 1.0f;  // the nearest block's factor
    static constexpr float kFactorStep = 0.1f;   // added by each block further down the row
    static constexpr float kHiddenDepth = -1.6f; // local height of a block waiting to rise
    static constexpr float kRoadLength = 3.0f * kLongestRun + 12.0f;

    // Builds the cross level end and an empty course under `o` and hands them, with the
    // course's builder, to `finish`.
    static void Build(GameObject& o, Finish& finish);
    // The factor printed on block `index` (0 the nearest).
    [[nodiscard]] static float FactorOf(int index);
};

} // namespace sf::game
