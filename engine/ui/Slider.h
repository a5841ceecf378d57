#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the track. The fill
// rect stretches from the start of the track to the value and the handle sits at the value; the
// track is the handle's parent rect (else the fill's parent, else the slider's own rect).

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <cstdint>

namespace sf::ui {

class RectTransform;

class Slider final : public Selectable {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;   // its anchors along the axis follow the value; may be empty
    Ref<RectTransform> handleRect; // its anchors along the axis follow the value; may be empty
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged; // after every change of value, not when set without notify

    Slider() { pressedScale = 1.0f; } // a track that shrank under the finger would drift from it

    [[nodiscard]] float minValue() const noexcept { return low; }
    [[nodiscard]] float maxValue() const noexcept { return high; }
    // Keeps the value inside the new range (notifying when that moves it); max below min is raised to min.
    void SetRange(float min, float max);
    [[nodiscard]] bool wholeNumbers() const noexcept { return whole; }
    // Whole numbers round the value (and every later one) to the nearest integer.
    void SetWholeNumbers(bool wholeNumbers);

    [[nodiscard]] float value() const noexcept { return current; }
    void SetValue(float value); // clamped (and rounded); notifies when it changed
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float normalizedValue() const noexcept; // 0..1 along the range; 0 for an empty range
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    [[nodiscard]] bool usesDragThreshold() const noexcept override { return false; }
    void Start() override;

private:
    void Set(float value, bool notify);
    [[nodiscard]] float Constrain(float value) const noexcept;
    [[nodiscard]] bool vertical() const noexcept;
    [[nodiscard]] bool reversed() const noexcept;
    [[nodiscard]] const RectTransform& Track() const;
    void MoveTo(Vec2 pixel);
    void UpdateVisuals();

    float low = 0.0f, high = 1.0f, current = 0.0f;
    bool whole = false;
    Vec2 grabOffset{0.0f, 0.0f}; // pressing on the handle keeps it under the finger rather than jumping
};

} // namespace sf::ui
