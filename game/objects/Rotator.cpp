/*
 * Turns its object by a step scaled to the frame time, multiplied on the right for its own axes
 * and on the left for the world's.
 */
#include "game/objects/Rotator.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace sf::game {

void Rotator::Update() {
    Transform& t = transform();
    const Quat step = EulerToQuat(rotationAxis * Time::deltaTime());
    if (rotationMode == RotationMode::Local)
        t.SetLocalRotation(t.localRotation() * step);
    else
        t.SetRotation(step * t.rotation());
}

} // namespace sf::game
