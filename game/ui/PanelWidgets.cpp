/*
 * Builds panel labels and buttons through UiFactory, then sets their anchored position; a button
 * gets its tap sound before the caller receives it.
 */
#include "game/ui/PanelWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"

namespace sf::game::PanelWidgets {

void Place(GameObject& o, Vec2 at) { ui::RectTransform::Of(o).SetAnchoredPosition(at); }

ui::Text& Label(GameObject& parent, std::string_view name, std::string_view text, float size, Vec2 box, Vec2 at) {
    ui::Text& label = ui::UiFactory::CreateLabel(parent, name, text, size, box);
    label.raycastTarget = false;
    Place(label.gameObject(), at);
    return label;
}

void SoundTaps(ui::Button& button) {
    button.onClick.Subscribe([] {
        // The audio manager is looked up at tap time, so a button may be built before one exists,
        // and a tap without one is silent.
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundCue::ButtonTap);
    });
}

ui::Button& Button(GameObject& parent, std::string_view name, std::string_view text, Vec2 size, Vec2 at,
                   const Color& color) {
    ui::Button& button = ui::UiFactory::CreateButton(parent, name, text, size, color);
    SoundTaps(button);
    Place(button.gameObject(), at);
    return button;
}

} // namespace sf::game::PanelWidgets
