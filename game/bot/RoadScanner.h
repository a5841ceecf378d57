#pragma once
// What the bot sees of the scene, as a player sees the screen: the runner, its gun and the
// objects a short way down the road that the runner's touch would meet. Buffers are reserved
// once, so scanning in the frame does not allocate.

#include <vector>

#include "game/bot/RoadPlanner.h"

namespace sf {
class Collider;
class GameObject;
class Scene;
} // namespace sf

namespace sf::game {

class Breakable;

class RoadScanner {
public:
    static constexpr size_t kReserved = 1024; // colliders of a busy level, and things ahead

    RoadScanner();

    // The runner and its gun; false without a runner in the scene.
    [[nodiscard]] bool ReadRunner(RunnerView& view) const;
    // Everything ahead within `distance` of `view.z` that the runner could touch, nearest first.
    void ReadAhead(const Scene& scene, const RunnerView& view, float distance, std::vector<RoadThing>& out);

    // What breaking it pays, in stickmen (money counts RoadPlanner::kMoneyWorth a piece).
    [[nodiscard]] static float Worth(const Breakable& breakable);

private:
    [[nodiscard]] static bool Classify(const Collider& collider, RoadThing& thing);

    std::vector<Collider*> colliders;
};

} // namespace sf::game
