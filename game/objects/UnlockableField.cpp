/*
 * Reads the field's world position from its transform at each call.
 */
#include "game/objects/UnlockableField.h"

#include "engine/scene/Transform.h"

namespace sf::game {

Vec3 UnlockableField::GetWorldPos() const {
    return transform().position();
}

} // namespace sf::game
