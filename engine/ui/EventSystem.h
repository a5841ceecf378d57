#pragma once
// Routes the frame's touches to the UI (the mouse arrives as touch 0). For a touch that begins, the
// topmost raycast target under it that every fade group above lets through is found; the nearest
// PointerHandler up the tree from it takes the pointer: down now, drag while it moves, up when it
// lifts, and a click if it lifts over the same handler. Create the EventSystem first in its scene
// so it routes before other Updates of the frame. Only one routes at a time (a second one, say in
// the scene kept across loads, would deliver every click twice): the first enabled, until it is
// disabled.

#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <array>

namespace sf::ui {

class Graphic;

class EventSystem final : public Component {
public:
    float dragThreshold = 10.0f; // window pixels a pointer moves before a drag begins, >= 0

    // True while a UI target is under the touch with this finger id (or under any touch or the
    // mouse): gameplay input ignores such touches.
    [[nodiscard]] static bool IsPointerOverUI(int fingerId);
    [[nodiscard]] static bool IsPointerOverUI();
    // The handler that would take a pointer going down at this pixel, or null.
    [[nodiscard]] static PointerHandler* HandlerAt(Vec2 pixel);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override; // pointers held now are let go (up, end of drag), with no click

private:
    struct Pointer {
        Ref<PointerHandler> handler;
        PointerEventData data;
        bool down = false;
        bool dragging = false;
    };

    void Route(const sf::Touch& touch);
    void Begin(Pointer& p, const sf::Touch& touch);
    void Move(Pointer& p, const sf::Touch& touch);
    void End(Pointer& p, const sf::Touch& touch, bool canceled);
    [[nodiscard]] static PointerHandler* NearestHandler(const Graphic& target);

    std::array<Pointer, InputState::kMaxTouches> pointers{};
};

} // namespace sf::ui
