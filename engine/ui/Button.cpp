/*
 * Raises onClick after the base pointer handling, only while interactable.
 */
#include "engine/ui/Button.h"

namespace sf::ui {

void Button::OnPointerClick(const PointerEventData& e) {
    if (!IsInteractable()) return;
    PointerHandler::OnPointerClick(e);
    onClick.Raise();
}

} // namespace sf::ui
