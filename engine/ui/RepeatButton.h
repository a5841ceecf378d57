#pragma once
// A press-and-hold button: onPress fires when a pointer goes down on it, then again every
// repeatInterval once it has been held for repeatDelay, until the pointer lifts or the button
// stops being interactable. Held time is unscaled, so it repeats through pauses and slow motion.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace sf::ui {

class RepeatButton final : public Selectable {
public:
    Event<> onPress;
    float repeatDelay = 0.45f;    // seconds held before the first repeat, >= 0
    float repeatInterval = 0.08f; // seconds between repeats, > 0

    void OnPointerDown(const PointerEventData& e) override;
    void Update() override;

private:
    float heldFor = 0.0f; // seconds since the press
    float nextRepeat = 0.0f;
};

} // namespace sf::ui
