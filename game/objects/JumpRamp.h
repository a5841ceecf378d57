#pragma once
// A ramp that lies folded until the runner's gun reaches the eighth weapon of the ladder: then it
// swings up, lights up with running arrows, and throws the runner forward through the air.

#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/Interractable.h"

namespace sf {
class MeshRenderer;
} // namespace sf

namespace sf::game {

class JumpRamp : public Interractable {
public:
    static constexpr int kOpensAtGunIndex = 7;
    static constexpr float kSwingSeconds = 1.2f;

    std::vector<Ref<MeshRenderer>> arrows; // lit in turn once the ramp is open
    AnimationCurve jumpCurve;              // the swing into place
    float jumpHeight = 0.0f;               // units; from the level file
    float jumpTime = 0.0f;                 // seconds
    float jumpRange = 0.0f;                // units thrown forward
    Ref<Transform> rampModel;              // swings from its folded pose to rest
    Ref<MeshRenderer> rampRenderer;        // lights up when the ramp opens

    void Awake() override;
    void OnDestroy() override;
    void Interract(Transform& interractor) override;
    // Opens the ramp when `gunIndex` is the eighth weapon; any other leaves it as it is.
    void HandleAvailability(int gunIndex);
    [[nodiscard]] bool isOpen() const noexcept { return open; }

private:
    Routine RunArrows();

    EventToken gunChanged;
    bool listening = false;
    bool open = false;
};

} // namespace sf::game
