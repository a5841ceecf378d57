#pragma once
// The pointer as the path, top-down and rotational controllers read it: the first touch (the
// left mouse button is the first touch on desktop), as went down, held and went up this frame,
// with its x as a fraction of the screen width.

namespace sf::game {

class PointerInput {
public:
    bool down = false; // went down this frame
    bool held = false; // down now, including the frame it went down
    bool up = false;   // lifted (or cancelled) this frame
    int fingerId = -1;
    float x = 0.5f; // fraction of the screen width; 0.5 with no pointer

    [[nodiscard]] static PointerInput Read();
};

} // namespace sf::game
