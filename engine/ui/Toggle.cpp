/*
 * Keeps the switch's state and its graphic in step: a click flips the state, the graphic is
 * updated first, and listeners hear of it only when the value really changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace sf::ui {

void Toggle::SetIsOn(bool isOn) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(isOn);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    on = isOn;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (!IsInteractable()) return;
    PointerHandler::OnPointerClick(e);
    SetIsOn(!on);
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
}

} // namespace sf::ui
