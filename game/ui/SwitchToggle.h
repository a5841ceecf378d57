#pragma once
// An animated on/off switch: the knob slides to one end and the knob and its track take the
// active colours when on, the colours they were given in the scene when off. Its owner calls
// OnSwitch; `toggle` is the control on the same object, for owners that listen to it.
//
//   SwitchToggle& s = SwitchToggle::Create(row, palette); // built off
//   s.OnSwitch(true);

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::ui {
class Image;
class RectTransform;
class Toggle;
} // namespace sf::ui

namespace sf::game {

struct Palette;

class SwitchToggle : public Component {
public:
    static constexpr float kKnobTravel = 20.0f; // canvas units either side of the track's middle
    static constexpr float kDuration = 0.2f;    // seconds of every change

    // [Scene references]
    Ref<ui::RectTransform> uiHandleRectTransform; // the knob
    Color backgroundActiveColor, handleActiveColor;
    // [Taken at start]
    Ref<ui::Image> backgroundImage, handleImage; // the knob's parent's image and the knob's own
    Color backgroundDefaultColor, handleDefaultColor;
    Ref<ui::Toggle> toggle;

    // A track with its knob under `parent`, off, in the palette's colours.
    static SwitchToggle& Create(GameObject& parent, const Palette& palette);

    void Start() override;
    void OnSwitch(bool on);

private:
    void CaptureDefaults();
    bool captured = false;
};

} // namespace sf::game
