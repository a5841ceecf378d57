/*
 * Copies the main camera's rotation onto its own transform in every LateUpdate, using the camera
 * found once in Start.
 */
#include "game/level/Billboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace sf::game {

void Billboard::Start() {
    if (Camera* camera = Camera::main()) cam = camera->transform();
}

void Billboard::LateUpdate() {
    if (const Transform* camera = cam.Get()) transform().SetRotation(camera->rotation());
}

} // namespace sf::game
