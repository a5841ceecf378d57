/*
 * Runs an endless routine of swell, shake, shrink and rest, where each wait covers the tween
 * before it so that the steps of one loop do not overlap.
 */
#include "game/objects/RotationShaker.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace sf::game {

void RotationShaker::Awake() {
    StartShaking();
}

void RotationShaker::StartShaking() { StartRoutine(Shake()); }

Routine RotationShaker::Shake() {
    for (;;) {
        Transform& t = transform();
        Tweens::Scale(t, scaleAmount, kScaleSeconds);
        co_await Wait{kScaleSeconds};
        Tweens::ShakeRotation(t, kShakeSeconds, Vec3(0.0f, 0.0f, rotateAmount), 10.0f, 0.0f, true);
        co_await Wait{kShakeSeconds};
        Tweens::Scale(t, 1.0f, kScaleSeconds);
        // With the defaults this waits 0.35 + 0.5 + 1.3 = 2.15 s, so a whole pulse lasts 2.9 s.
        co_await Wait{kScaleSeconds + delayBetweenSequences + kRestSeconds};
    }
}

} // namespace sf::game
