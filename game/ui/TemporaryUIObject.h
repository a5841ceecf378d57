#pragma once
// The tap-to-start overlay over a level in standby: "TAP TO START" and a pulsing hand. The first
// touch anywhere on it starts the level, and the overlay shrinks away so it catches no more touches.

#include "engine/ui/PointerHandler.h"

namespace sf::game {

class TemporaryUIObject : public ui::PointerHandler {
public:
    static constexpr int kRunningCamera = 1;

    // A full-screen overlay under `canvas`.
    static TemporaryUIObject& Create(GameObject& canvas);

    [[nodiscard]] bool used() const noexcept { return touched; }

    // The first frame with the overlay is the first the player can act in.
    void Start() override;
    void OnPointerDown(const ui::PointerEventData& e) override;

private:
    // The stickman waiting beside the gun runs along with the runner.
    static void RunStartStickman();
    bool touched = false;
};

} // namespace sf::game
