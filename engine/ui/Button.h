#pragma once
// A tap target: onClick fires when a pointer that went down on the button lifts over it again, while
// the button is interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace sf::ui {

class Button final : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace sf::ui
