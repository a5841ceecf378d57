#pragma once
// Builds the common widgets in code with the house look (rounded panels, bold outlined text,
// large buttons), so screens read as one family. Sizes are canvas units of the reference layout.
//
//   GameObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
//   GameObject& panel = UiFactory::CreatePanel(canvas, "Panel", {900, 600}, Color(0.1f, 0.1f, 0.2f, 0.9f));
//   UiFactory::CreateLabel(panel, "Title", "SETTINGS", 96).SetAlignment(...);
//   UiFactory::CreateButton(panel, "Retry", "RETRY", {480, 160}).onClick.Subscribe(...);

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace sf {
class GameObject;
class Scene;
} // namespace sf

namespace sf::ui {

class Button;
class Image;
class Joystick;
class RepeatButton;
class Slider;
class Text;

class UiFactory {
public:
    // A root object with a Canvas (and the scene's EventSystem, created first when missing).
    static GameObject& CreateCanvas(Scene& scene, std::string_view name, int sortOrder = 0);
    // An empty rect under `parent`, centred, of `size`.
    static GameObject& CreateRect(GameObject& parent, std::string_view name, Vec2 size);
    // A rect stretched over the whole of its parent.
    static GameObject& CreateFullScreen(GameObject& parent, std::string_view name);
    static GameObject& CreatePanel(GameObject& parent, std::string_view name, Vec2 size, const Color& color);
    static Image& CreateImage(GameObject& parent, std::string_view name, std::string_view sprite, Vec2 size,
                              const Color& color = Colors::white);
    static Text& CreateLabel(GameObject& parent, std::string_view name, std::string_view text, float fontSize,
                             Vec2 size = {960.0f, 160.0f});
    static Button& CreateButton(GameObject& parent, std::string_view name, std::string_view label, Vec2 size,
                                const Color& color = Color(0.16f, 0.62f, 1.0f, 1.0f));
    // The same look, firing while held (RepeatButton).
    static RepeatButton& CreateRepeatButton(GameObject& parent, std::string_view name, std::string_view label,
                                            Vec2 size, const Color& color = Color(0.16f, 0.62f, 1.0f, 1.0f));
    // A horizontal bar: a rounded track and a fill image whose fillAmount shows the value.
    static Image& CreateFillBar(GameObject& parent, std::string_view name, Vec2 size, const Color& fill,
                                const Color& track = Color(0.0f, 0.0f, 0.0f, 0.45f));
    static Slider& CreateSlider(GameObject& parent, std::string_view name, Vec2 size, const Color& fill);
    // A round translucent pad of `diameter` with a white knob of 40% of it that stays inside it.
    static Joystick& CreateJoystick(GameObject& parent, std::string_view name, float diameter);
};

} // namespace sf::ui
