/*
 * Holds the pressed state of a control and eases its tint and drawn scale towards that state. The
 * pointer handlers only set the flag and the release timer, and Update turns both into motion.
 * Awake registers the control with its RectTransform, and disabling drops the press, so a control
 * disabled while held comes back at rest.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace sf::ui {
namespace {

constexpr float kPressSeconds = 0.08f;   // to reach the pressed scale
constexpr float kReleaseSeconds = 0.25f; // spring back with overshoot

// Runs from 0 at t = 0 to 1 at t = 1, passing 1 on the way: the peak is about 1.1 near t = 0.58. A
// release from 0.94 thus swells to about 1.006 before it settles.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

} // namespace

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    pressed = true;
    releaseTime = -1.0f;
    PointerHandler::OnPointerDown(e);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    // Tests the press rather than IsInteractable, so a control switched off while held still lets
    // go.
    if (!pressed) return;
    pressed = false;
    releaseFrom = scaleNow;
    releaseTime = 0.0f;
    PointerHandler::OnPointerUp(e);
}

void Selectable::Awake() {
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.selectable = this;
    if (!targetGraphic) targetGraphic = rt.graphic;
}

void Selectable::OnEnable() {
    snapTint = true;
}

void Selectable::OnDisable() {
    pressed = false;
    scaleNow = 1.0f;
    releaseTime = -1.0f;
}

void Selectable::Update() {
    const float dt = Time::unscaledDeltaTime();
    AnimateTint(dt);
    AnimateScale(dt);
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return colors.disabled;
    return pressed ? colors.pressed : colors.normal;
}

void Selectable::AnimateTint(float dt) {
    if (!targetGraphic) targetGraphic = RectTransform::Of(gameObject()).graphic;
    const Color target = StateColor();
    if (snapTint) {
        snapTint = false;
        tintFrom = tintTo = tintNow = target;
        tintTime = colors.fadeDuration;
    } else if (target != tintTo) {
        // Starts from the colour on show, so a change in the middle of a fade does not jump.
        tintFrom = tintNow;
        tintTo = target;
        tintTime = 0.0f;
    }
    tintTime += dt;
    tintNow =
        colors.fadeDuration > 0.0f ? Color::Lerp(tintFrom, tintTo, tintTime / colors.fadeDuration) : tintTo;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(tintNow);
}

void Selectable::AnimateScale(float dt) {
    const float held = std::max(pressedScale, 1e-3f);
    if (pressed) {
        // The speed covers the whole way in kPressSeconds: for 0.94 it is 0.06 / 0.08 = 0.75 per
        // second.
        scaleNow = MoveTowards(scaleNow, held, std::abs(1.0f - held) / kPressSeconds * dt);
    } else if (releaseTime >= 0.0f) {
        releaseTime += dt;
        const float t = std::min(releaseTime / kReleaseSeconds, 1.0f);
        scaleNow = releaseFrom + (1.0f - releaseFrom) * EaseOutBack(t);
        if (t >= 1.0f) releaseTime = -1.0f;
    }
}

} // namespace sf::ui
