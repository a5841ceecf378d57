#pragma once
// What the bot sees of the active scene, as a player sees the screen: the runner, its gun and
// the objects a short way down the road that the runner's touch would meet, found by a box
// query over that stretch. Buffers are reserved once, so scanning in the frame does not allocate.

#include <vector>

#include "game/bot/RoadPlanner.h"

namespace sf {
class Collider;
class GameObject;
} // namespace sf

namespace sf::game {

class Breakable;

class RoadScanner {
public:
    static constexpr size_t kReserved = 1024; // colliders of a busy stretch, and things ahead
    static constexpr float kSideReach = 3.0f;  // beyond the runner's bounds: wide objects reach in
    static constexpr float kHeight = 5.0f;     // half the height of the box looked through

    RoadScanner();

    // The runner and its gun; false without a runner in the scene.
    [[nodiscard]] bool ReadRunner(RunnerView& view) const;
    // Everything ahead within `distance` of `view.z` that the runner could touch, nearest first.
    void ReadAhead(const RunnerView& view, float distance, std::vector<RoadThing>& out);

    // What breaking it pays, in stickmen, from the rewards it holds (money counts
    // RoadPlanner::kMoneyWorth a piece).
    [[nodiscard]] static float Worth(const Breakable& breakable);

private:
    [[nodiscard]] static bool Classify(const Collider& collider, RoadThing& thing);

    std::vector<Collider*> colliders;
};

} // namespace sf::game
