/*
 * Steers by a press: the press stores the current yaw and pointer x, and each held frame rebuilds
 * the rotation from those two, so no error builds up while dragging.
 */
#include "game/player/RotationalCharacterController.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/PointerInput.h"

namespace sf::game {

void RotationalCharacterController::Start() {
    Init();
}

void RotationalCharacterController::Init() {
    playerCurrentRot = Heading();
    mouseStartPos = PointerInput::Read().x;
    mouseCurrentPos = mouseStartPos;
}

float RotationalCharacterController::Heading() const {
    return QuatToEuler(transform().localRotation()).y;
}

void RotationalCharacterController::Update() {
    const PointerInput pointer = PointerInput::Read();
    if (pointer.down) {
        playerCurrentRot = Heading();
        mouseStartPos = pointer.x;
    }
    if (pointer.held) {
        mouseCurrentPos = pointer.x;
        // With the default multiplier of 90, a drag from x 0.5 to 0.75 adds 22.5 degrees to the
        // heading at the press.
        transform().SetLocalRotation(
            EulerToQuat({0.0f, playerCurrentRot + (mouseCurrentPos - mouseStartPos) * dragMultiplier, 0.0f}));
        // The turn comes first, so this step already follows the new heading.
        Walk();
    } else if (!stopMovementOnRelease) {
        Walk();
    }
}

void RotationalCharacterController::Walk() {
    transform().SetLocalPosition(transform().localPosition() + transform().localRotation() * Vec3s::forward *
                                                                   movementSpeed * Time::deltaTime());
}

} // namespace sf::game
