#pragma once
// Walks a character over open ground from the scene's on-screen joystick. While the pointer is
// held, an aim point chases the spot the stick points at (two units out from the character) at
// `movementSpeed`, the character faces the aim point, and its body moves along that facing at
// `movementSpeed` times how far the stick is pushed; letting go stops it at once. The stick's
// up is world forward (+z), its right world +x. The body is simulated: walls stop it.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class Rigidbody;
namespace ui {
class Joystick;
}
} // namespace sf

namespace sf::game {

class TopDownCharacterController final : public Component {
public:
    static constexpr float kIndicatorReach = 2.0f; // units from the character at full stick
    static constexpr float kIndicatorDrop =
        -0.98f; // the marker lies on the ground under the character's middle

    Ref<Transform> directionIndicator; // marker of where the stick points; may be empty
    float movementSpeed = 3.0f;        // units per second at full stick; also the aim point's speed
    Ref<Rigidbody> _rb;
    Ref<ui::Joystick> _joystick;
    Ref<Transform> _transform;
    Vec3 _targetPos{0.0f, 0.0f, 0.0f}; // the point the character looks at

    // Takes the body, the scene's joystick and the own transform; the aim point starts on the
    // character, so the first push turns it from where it stands.
    void Init();
    void SetSpeed(float newSpeed) { movementSpeed = newSpeed; }
    void DisableController(); // body at rest, no more per-frame work

    void Start() override;
    void Update() override;
};

} // namespace sf::game
