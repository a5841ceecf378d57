#pragma once
// Spins its object every frame, as a weapon's barrels do; a shot spins it up and it slows back
// to its own speed.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class ConstantRotator : public Component {
public:
    static constexpr float kSpinDownSeconds = 1.5f;

    Vec3 axis{0.0f, 0.0f, 360.0f}; // degrees per second about the local axes at speed 1
    float rotateSpeed = 1.0f;      // multiplier
    Ref<Transform> _transform;     // its own, taken at start

    void Start() override;
    void Update() override;
    // The speed jumps to `speed` and eases back to 1 over 1.5 s, restarting any spin-down.
    void SetRotaionSpeed(float speed);
};

} // namespace sf::game
