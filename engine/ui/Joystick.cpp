/*
 * Turns press and drag positions into a stick vector no longer than 1 and moves the knob to match;
 * release and disabling both reset it.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace sf::ui {

void Joystick::OnPointerDown(const PointerEventData& e) {
    // The base raises the event first, so subscribers still read the direction from before this
    // press.
    PointerHandler::OnPointerDown(e);
    held = true;
    Point(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    PointerHandler::OnDrag(e);
    if (held) Point(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    PointerHandler::OnPointerUp(e);
    Release();
}

void Joystick::OnDisable() {
    Release(); // a hidden stick must not keep steering
}

void Joystick::Point(Vec2 pixel) {
    const RectTransform& area = RectTransform::Of(gameObject());
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, pixel, local)) return;
    const Rect r = area.rect();
    const float radius = 0.5f * std::min(r.size().x, r.size().y);
    if (radius <= 0.0f) return;
    Vec2 pushed = (local - r.center()) / radius;
    // Taken before the clamp: with radius 50, a point (60, 80) from the centre gives (1.2, 1.6),
    // length 2, and is cut to (0.6, 0.8).
    const float length = glm::length(pushed);
    if (length > 1.0f) pushed /= length;
    input = length < deadZone ? Vec2(0.0f, 0.0f) : pushed;
    PlaceHandle(radius);
}

void Joystick::Release() {
    held = false;
    input = {0.0f, 0.0f};
    // The input is already zero, so any radius would centre the knob.
    PlaceHandle(0.0f);
}

void Joystick::PlaceHandle(float radius) {
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(input * radius * handleRange);
}

} // namespace sf::ui
