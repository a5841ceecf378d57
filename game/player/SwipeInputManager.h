#pragma once
// Per-frame swipe flags from the first finger: a drag longer than the sensitivity reports one
// swipe and starts measuring again from where the finger is. Nothing steers by it.

#include "engine/core/Math.h"
#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class SwipeInputManager : public MonoSingleton<SwipeInputManager> {
public:
    float swipingDetectSensitivity = 100.0f; // screen pixels
    bool swiping = false;
    Vec2 startInputTouch{0.0f, 0.0f}; // screen pixels; (0, 0) means no start
    Vec2 swipingDelta{0.0f, 0.0f};

    // Valid for the current frame only.
    [[nodiscard]] bool SwipingLeft() const noexcept { return left; }
    [[nodiscard]] bool SwipingRight() const noexcept { return right; }
    [[nodiscard]] bool SwipingUp() const noexcept { return up; }
    [[nodiscard]] bool SwipingDown() const noexcept { return down; }

    void Reset(); // start and delta to (0, 0), not swiping

    void Update() override;

private:
    void ReadSwipe(Vec2 position);

    bool left = false, right = false, up = false, down = false;
};

} // namespace sf::game
