#pragma once
// Base of the controls (Button, Slider, Toggle): the interactable switch, a colour tint of the
// target graphic per state, and a press scale that shrinks the control while held and springs back
// with a small punch on release. Both looks run in unscaled time, so they answer during pauses and
// slow motion, and neither touches the Transform or the graphic's own colour: tweens and game code
// stay free to use those.

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace sf::ui {

class Graphic;

class Selectable : public PointerHandler {
public:
    struct ColorBlock {
        Color normal = Colors::white;
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f; // seconds from one state's colour to the next, >= 0
    };

    bool interactable = true; // false: pointers do nothing and the control shows `colors.disabled`
    ColorBlock colors;
    Ref<Graphic> targetGraphic; // the graphic tinted; the object's own graphic when not set at Awake
    float pressedScale = 0.94f; // drawn scale while held, > 0; 1 turns the press scale off

    // The flag, enabled and active, and every fade group up the tree interactable.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool isPressed() const noexcept { return pressed; }
    // Scale the canvas draws this object's subtree with, about its pivot (1 at rest).
    [[nodiscard]] float visualScale() const noexcept { return scaleNow; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Derived classes that override these call the base.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] Color StateColor() const;
    void AnimateTint(float dt);
    void AnimateScale(float dt);

    bool pressed = false;
    float scaleNow = 1.0f;
    float releaseFrom = 1.0f;
    float releaseTime = -1.0f; // seconds into the spring back; < 0 when not springing
    Color tintFrom = Colors::white, tintTo = Colors::white, tintNow = Colors::white;
    float tintTime = 0.0f;
    bool snapTint = true; // the first state after enabling shows at once, without a fade
};

} // namespace sf::ui
