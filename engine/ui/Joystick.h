#pragma once
// An on-screen stick: press inside its round area and drag; the knob (`handle`) follows the
// finger within the area and direction() reports where it points, x right and y up, with a
// length from 0 at the centre to 1 at the rim (further drags stay at 1). Pushes shorter than
// `deadZone` read as zero, so a resting thumb does not creep; lengths above it are kept as they
// are, so half way out reads 0.5. Lifting the finger centres the knob and zeroes the direction.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace sf::ui {

class RectTransform;

class Joystick final : public PointerHandler {
public:
    Ref<RectTransform> handle; // the knob, a centred child of the area; may be empty
    float deadZone = 0.1f;     // fraction of the radius, 0..1
    float handleRange = 1.0f;  // how far the knob travels, in radii

    [[nodiscard]] Vec2 direction() const noexcept { return input; }
    [[nodiscard]] bool isHeld() const noexcept { return held; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;
    [[nodiscard]] bool usesDragThreshold() const noexcept override { return false; }

private:
    void Point(Vec2 pixel);
    void Release();
    void PlaceHandle(float radius);

    Vec2 input{0.0f, 0.0f};
    bool held = false;
};

} // namespace sf::ui
