#pragma once
// Makes a screen element beg for a tap: it swells, wobbles about z and shrinks back, then rests
// and starts over, for as long as it lives.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace sf::game {

class RotationShaker : public Component {
public:
    static constexpr float kScaleSeconds = 0.35f, kShakeSeconds = 0.4f, kRestSeconds = 1.3f;

    float scaleAmount = 1.15f;         // the swell, times the rest size
    float rotateAmount = 12.0f;        // degrees of the wobble
    float delayBetweenSequences = 0.5f; // seconds of rest on top of the fixed 1.3 s

    void Awake() override;
    // One more pulse loop beside the running one.
    void StartShaking();

private:
    Routine Shake();
};

} // namespace sf::game
