#pragma once
// The pieces every panel builder places: a positioned label that takes no touches, and a
// positioned button whose taps are heard.

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace sf {
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace sf

namespace sf::game::PanelWidgets {

inline const Color kButtonBlue{0.16f, 0.62f, 1.0f, 1.0f};

void Place(GameObject& o, Vec2 at);
ui::Text& Label(GameObject& parent, std::string_view name, std::string_view text, float size, Vec2 box, Vec2 at);
// Subscribed before the button's own action, so the tap is heard even when the action hides the panel.
void SoundTaps(ui::Button& button);
ui::Button& Button(GameObject& parent, std::string_view name, std::string_view text, Vec2 size, Vec2 at,
                   const Color& color = kButtonBlue);

} // namespace sf::game::PanelWidgets
