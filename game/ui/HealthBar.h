#pragma once
// A health bar: a slider that drops at once, a white rectangle behind it that trails down to the
// new value, and the health as a number on top. The bar is 2 × 0.35 bar units; one bar unit is
// kUnit canvas units. At zero health the whole widget shrinks away.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::ui {
class RectTransform;
class Slider;
class Text;
} // namespace sf::ui

namespace sf::game {

class HealthBar : public Component {
public:
    static constexpr float kUnit = 220.0f;     // canvas units per bar unit
    static constexpr float kWidth = 2.0f;      // bar units
    static constexpr float kHeight = 0.35f;    // bar units
    static constexpr float kTrailTime = 0.45f; // seconds the white rectangle takes to catch up
    static constexpr float kVanishTime = 0.2f; // seconds to shrink away at zero
    static constexpr float kFillLead = 0.05f;  // the fill shows this much more than the health

    Ref<ui::RectTransform> _whiteFollow; // centred in the bar
    Ref<ui::Slider> healthBar;
    Ref<ui::Text> healthValueText;
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;

    // The widget with its track, trailing rectangle, fill and number, centred under `parent`.
    static HealthBar& Create(GameObject& parent);

    // Full health of `totalHealth`.
    void InitializeHealthBar(float totalHealth);
    // `health` clamped to [0, maximum]; the fill jumps there and the white rectangle trails.
    void SetHealth(float health);

    // Takes the slider and the text among the children when none were given.
    void Start() override;

private:
    [[nodiscard]] float Fraction() const noexcept;
    void ShowValue();
    void Trail(float fraction);
};

} // namespace sf::game
