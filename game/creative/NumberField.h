#pragma once
// A number the operator sets with the mouse: a label between a minus and a plus button that
// repeat while held. The value stays inside min..max and shows with `decimals` places; the
// operations of the creative panel read it when their apply button is pressed.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace sf::ui {
class Text;
} // namespace sf::ui

namespace sf::game {

class NumberField : public Component {
public:
    Ref<ui::Text> label;
    float min = 0.0f, max = 1.0f; // max >= min
    float step = 1.0f;            // per press of a button, > 0
    int decimals = 0;             // places shown, 0..3

    [[nodiscard]] float value() const noexcept { return current; }
    [[nodiscard]] int intValue() const noexcept;
    // Held to min..max and rounded to the places shown, so what is read is what shows.
    void SetValue(float value);
    void Step(int direction); // one step up (+1) or down (-1)
    [[nodiscard]] std::string text() const;

private:
    float current = 0.0f;
};

} // namespace sf::game
