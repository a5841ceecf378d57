#pragma once
// What the bot sees of the active scene, as a player sees the screen: the runner, its gun and
// the objects a short way down the road that the runner's touch would meet, found by a box
// query over that stretch. Buffers are reserved once, so scanning in the frame does not allocate.
// On a curved road everything is seen in road coordinates (RunnerView), so the planner's lanes
// run along the road whichever way it turns.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/bot/RoadPlanner.h"

namespace sf {
class Collider;
class GameObject;
} // namespace sf

namespace sf::game {

class Breakable;
class Level;
class RoadPath;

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

    // A world point in road coordinates (itself on a straight road).
    [[nodiscard]] Vec3 ToRoad(const Vec3& world) const;

private:
    [[nodiscard]] const RoadPath* Road() const; // the level's curved road; null when straight

    [[nodiscard]] static bool Classify(const Collider& collider, RoadThing& thing);

    std::vector<Collider*> colliders;
    mutable Ref<Level> level; // looked up again when the level changes
};

} // namespace sf::game
