/*
 * Samples the first touch afresh on each call and turns its phase into flags.
 */
#include "game/player/PointerInput.h"

#include "engine/input/Input.h"

namespace sf::game {

PointerInput PointerInput::Read() {
    PointerInput pointer;
    // Returning the defaults here also keeps the division below away from a zero width.
    if (Input::touchCount() == 0 || Input::screenWidth() <= 0) return pointer;
    const Touch& touch = Input::GetTouch(0);
    pointer.fingerId = touch.fingerId;
    pointer.x = touch.position.x / static_cast<float>(Input::screenWidth());
    pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    pointer.down = touch.phase == TouchPhase::Began;
    pointer.held = !pointer.up;
    return pointer;
}

} // namespace sf::game
