/*
 * Measures finger travel from a stored start point; Update clears last frame's flags, then
 * ReadSwipe raises new ones when the travel exceeds the sensitivity.
 */
#include "game/player/SwipeInputManager.h"

#include "engine/input/Input.h"

namespace sf::game {

void SwipeInputManager::Reset() {
    startInputTouch = {0.0f, 0.0f};
    swipingDelta = {0.0f, 0.0f};
    swiping = false;
}

void SwipeInputManager::Update() {
    left = right = up = down = false;
    if (Input::touchCount() == 0) {
        swipingDelta = {0.0f, 0.0f};
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        swiping = true;
        startInputTouch = touch.position;
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // After the reset ReadSwipe finds no swipe in progress, so the lifting frame reports none.
        Reset();
    }
    ReadSwipe(touch.position);
}

void SwipeInputManager::ReadSwipe(Vec2 position) {
    swipingDelta = {0.0f, 0.0f};
    if (glm::dot(startInputTouch, startInputTouch) >= 1e-10f && swiping)
        swipingDelta = position - startInputTouch;
    if (glm::length(swipingDelta) <= swipingDetectSensitivity) return;
    // The next swipe needs another full sensitivity of travel. A delta of (120, -30) sets both
    // right and down.
    startInputTouch = position;
    if (swipingDelta.x < 0.0f)
        left = true;
    else if (swipingDelta.x > 0.0f)
        right = true;
    if (swipingDelta.y < 0.0f)
        down = true;
    else if (swipingDelta.y > 0.0f)
        up = true;
}

} // namespace sf::game
