/*
 * Turns a press or drag in window pixels into a value and mirrors the value in the anchors of the
 * fill and handle. Pointer positions pass through MoveTo, which measures them as a fraction of the
 * track, and then meet the setters in Set. Set constrains, stores, updates the visuals and
 * notifies last, so a listener already reads the new value. Start places the visuals for a slider
 * whose value has not been set.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace sf::ui {

void Slider::SetRange(float min, float max) {
    low = min;
    // std::clamp in Constrain needs low <= high.
    high = std::max(min, max);
    Set(current, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    whole = wholeNumbers;
    Set(current, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const noexcept {
    return high > low ? (current - low) / (high - low) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    Set(LerpUnclamped(low, high, Clamp01(normalized)), true);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Cleared first because MoveTo subtracts it: an offset left from an earlier press would shift
    // a jump to the track.
    grabOffset = {0.0f, 0.0f};
    Vec2 local;
    const RectTransform* handle = handleRect.Get();
    if (handle && RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, local) &&
        handle->rect().Contains(local))
        grabOffset = local - handle->rect().center();
    else
        MoveTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!IsInteractable()) return;
    PointerHandler::OnDrag(e);
    MoveTo(e.position);
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float next = Constrain(value);
    if (next == current) {
        UpdateVisuals(); // a first call may still need to place the fill and handle
        return;
    }
    current = next;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(current);
}

float Slider::Constrain(float value) const noexcept {
    float v = std::clamp(value, low, high);
    if (whole) {
        // Clamps again after rounding, since rounding can leave the range: in 0.5..3.5 a value of
        // 3.5 rounds to 4 and comes back to 3. In 0.2..0.8 lo is 1 and hi is 0, so v stays
        // fractional.
        const float lo = std::ceil(low), hi = std::floor(high);
        if (lo <= hi) v = std::clamp(std::round(v), lo, hi); // a range holding no integer keeps v as it is
    }
    return v;
}

bool Slider::vertical() const noexcept {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool Slider::reversed() const noexcept {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

const RectTransform& Slider::Track() const {
    if (const RectTransform* handle = handleRect.Get())
        if (const Transform* parent = handle->transform().parent())
            if (const RectTransform* track = RectTransform::Find(parent->gameObject())) return *track;
    if (const RectTransform* fill = fillRect.Get())
        if (const Transform* parent = fill->transform().parent())
            if (const RectTransform* track = RectTransform::Find(parent->gameObject())) return *track;
    return RectTransform::Of(gameObject());
}

void Slider::MoveTo(Vec2 pixel) {
    const RectTransform& track = Track();
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, pixel, local)) return;
    const Rect r = track.rect();
    const int axis = vertical() ? 1 : 0;
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    // rect() is relative to the pivot, so its min is taken off to count from the track's edge.
    // With min -100, length 200, a pointer at 60 and a grab offset of 10, n is (60 - 10 + 100) /
    // 200 = 0.75, or 0.25 when reversed.
    float n = (local[axis] - grabOffset[axis] - r.min()[axis]) / length;
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

// Writes the anchors along the slider's axis and keeps the other axis as laid out. At n = 0.3 the
// fill spans 0..0.3, or 0.7..1 when reversed, and both handle anchors sit at 0.3 or 0.7.
void Slider::UpdateVisuals() {
    const int axis = vertical() ? 1 : 0;
    const float n = Clamp01(normalizedValue());
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 min = fill->anchorMin(), max = fill->anchorMax();
        min[axis] = reversed() ? 1.0f - n : 0.0f;
        max[axis] = reversed() ? 1.0f : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 min = handle->anchorMin(), max = handle->anchorMax();
        min[axis] = max[axis] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

} // namespace sf::ui
