#pragma once
// Walks a character forward along its own heading; a horizontal drag turns the heading by
// `dragMultiplier` degrees per full screen width, measured from the heading at the press.

#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class RotationalCharacterController final : public MonoSingleton<RotationalCharacterController> {
public:
    float movementSpeed = 3.0f;         // units per second along the heading
    float dragMultiplier = 90.0f;       // degrees of heading per full screen width of drag
    bool stopMovementOnRelease = false; // walk only while the pointer is held
    float mouseStartPos = 0.5f;         // pointer x at press, fraction of the screen width
    float mouseCurrentPos = 0.5f;       // pointer x now, fraction of the screen width
    float playerCurrentRot = 0.0f;      // heading at press, degrees about the up axis

    void Init(); // heading and pointer now taken as the start of a drag

    void Start() override;
    void Update() override;

private:
    [[nodiscard]] float Heading() const;
    void Walk();
};

} // namespace sf::game
