#pragma once
// An on/off switch: a click flips it while interactable; `graphic` (a check mark, a knob) shows
// while it is on.

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace sf::ui {

class Graphic;

class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;       // enabled while on; may be empty
    Event<bool> onValueChanged; // after every change of isOn, not when set without notify

    [[nodiscard]] bool isOn() const noexcept { return on; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick(const PointerEventData& e) override;
    void Start() override;

private:
    void ShowGraphic();
    bool on = true;
};

} // namespace sf::ui
