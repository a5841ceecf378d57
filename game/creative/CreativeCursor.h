#pragma once
// The large pointer of creative mode: it follows the mouse and tips over and shrinks while the
// primary button is held, so a recording shows where the operator clicks. Its rect's pivot is the
// pointer's tip; `offset` moves the tip off the mouse position.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class Scene;
} // namespace sf

namespace sf::ui {
class RectTransform;
} // namespace sf::ui

namespace sf::game {

class CreativeCursor : public Component {
public:
    static constexpr float kHeldTurn = 35.0f; // degrees about the screen's axis
    static constexpr float kHeldScale = 0.7f;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kReleaseSeconds = 0.13f;
    static constexpr int kSortOrder = 200; // over every panel and the scene change

    Ref<ui::RectTransform> mouseCursor; // its own rect, taken at creation
    Vec2 offset{0.0f, 0.0f};            // window pixels from the mouse to the tip

    // A canvas of its own over everything, holding the pointer.
    static CreativeCursor& Create(Scene& scene);

    void Awake() override;
    void LateUpdate() override;

private:
    bool wasHeld = false;
    bool placed = false; // the first frame sets the look at once
};

} // namespace sf::game
