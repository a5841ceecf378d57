#pragma once
// Turns its object steadily for ever, about its own axes or the world's, from the moment it is
// switched on; switched off, it holds still.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace sf::game {

enum class RotationMode { Local, World };

class Rotator : public Component {
public:
    Vec3 rotationAxis{0.0f, 90.0f, 0.0f}; // degrees added per second
    RotationMode rotationMode = RotationMode::Local;

    void Update() override;
};

} // namespace sf::game
