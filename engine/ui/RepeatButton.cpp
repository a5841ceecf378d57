#include "engine/ui/RepeatButton.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace sf::ui {

void RepeatButton::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    heldFor = 0.0f;
    nextRepeat = repeatDelay;
    onPress.Raise();
}

void RepeatButton::Update() {
    Selectable::Update();
    if (!isPressed() || !IsInteractable()) return;
    heldFor += Time::unscaledDeltaTime();
    // A long frame catches up on every repeat it covered, so the count follows the time held.
    const float interval = std::max(repeatInterval, 1e-3f);
    while (heldFor >= nextRepeat && isPressed()) {
        nextRepeat += interval;
        onPress.Raise();
    }
}

} // namespace sf::ui
