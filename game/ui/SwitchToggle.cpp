/*
 * Slides a knob along its track and blends both colours between an on and an off set. The off
 * colours are read from the images themselves by CaptureDefaults, which takes them once, at Start
 * or at the first OnSwitch, whichever comes first. Create builds the track and knob as two nested
 * images and fills in the active colours, leaving the knob at the off end.
 */
#include "game/ui/SwitchToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Palette.h"

namespace sf::game {
namespace {

constexpr Vec2 kTrackSize{100.0f, 60.0f};
constexpr Vec2 kKnobSize{50.0f, 50.0f};

void TweenColor(ui::Image& image, const Color& end) {
    // Drops a colour change still under way, so a quick on and off ends at the latest colour.
    Tweens::Kill(image);
    ui::Image* target = &image;
    Tweens::To(image, [target] { return target->color; }, [target](Color c) { target->color = c; }, end,
               SwitchToggle::kDuration);
}

} // namespace

SwitchToggle& SwitchToggle::Create(GameObject& parent, const Palette& palette) {
    ui::Image& track = ui::UiFactory::CreateImage(parent, "Switch", "panel", kTrackSize, palette.settingsTrack);
    track.type = ui::Image::Type::Sliced;
    track.sliceScale = 0.5f;
    track.raycastTarget = false;
    ui::Image& knob = ui::UiFactory::CreateImage(track.gameObject(), "Knob", "circle", kKnobSize, palette.settingsKnob);
    knob.raycastTarget = false;
    ui::RectTransform& knobRect = ui::RectTransform::Of(knob.gameObject());
    // At -20 the 50-wide knob reaches to -45, 5 units inside the end of the 100-wide track.
    knobRect.SetAnchoredPosition({-kKnobTravel, 0.0f});
    SwitchToggle& toggleSwitch = track.gameObject().AddComponent<SwitchToggle>();
    toggleSwitch.uiHandleRectTransform = knobRect;
    toggleSwitch.backgroundActiveColor = palette.settingsActive;
    toggleSwitch.handleActiveColor = palette.settingsKnobActive;
    return toggleSwitch;
}

void SwitchToggle::Start() { CaptureDefaults(); }

void SwitchToggle::CaptureDefaults() {
    ui::RectTransform* knob = uiHandleRectTransform.Get();
    // Reading twice could take a half-blended or active colour for the off one, so the flag lets
    // it happen once. Without a knob the flag stays unset and a later call can try again.
    if (captured || !knob) return;
    captured = true;
    handleImage = knob->gameObject().GetComponent<ui::Image>();
    if (Transform* parent = knob->transform().parent())
        backgroundImage = parent->gameObject().GetComponent<ui::Image>();
    if (const ui::Image* image = handleImage.Get()) handleDefaultColor = image->color;
    if (const ui::Image* image = backgroundImage.Get()) backgroundDefaultColor = image->color;
    toggle = gameObject().GetComponent<ui::Toggle>();
}

void SwitchToggle::OnSwitch(bool on) {
    ui::RectTransform* knob = uiHandleRectTransform.Get();
    if (!knob) return;
    CaptureDefaults(); // a switch set before its first frame still knows its off colours
    Tweens::Kill(*knob);
    Tweens::To(*knob, [knob] { return knob->anchoredPosition().x; },
               [knob](float x) { knob->SetAnchoredPosition({x, knob->anchoredPosition().y}); },
               on ? kKnobTravel : -kKnobTravel, kDuration);
    if (ui::Image* image = backgroundImage.Get()) TweenColor(*image, on ? backgroundActiveColor : backgroundDefaultColor);
    if (ui::Image* image = handleImage.Get()) TweenColor(*image, on ? handleActiveColor : handleDefaultColor);
}

} // namespace sf::game
