/*
 * Turns the chosen pace and size into numbers at Start and loops one scale punch with them for
 * good. Choose both before Start, since later changes do not touch the running tween.
 */
#include "game/ui/UIComponentBounceAnimation.h"

#include "engine/tween/Tweens.h"

namespace sf::game {

float UIComponentBounceAnimation::IntervalOf(BounceSpeed speed) noexcept {
    switch (speed) {
    case BounceSpeed::Fast:
        return 0.35f;
    case BounceSpeed::Normal:
        return 0.75f;
    case BounceSpeed::Slow:
        return 1.2f;
    }
    // Covers a value outside the enum with the Normal pace.
    return 0.75f;
}

float UIComponentBounceAnimation::SizeOf(BounceSize size) noexcept {
    switch (size) {
    case BounceSize::Narrow:
        return 0.1f;
    case BounceSize::Normal:
        return 0.25f;
    case BounceSize::Wide:
        return 0.4f;
    }
    return 0.25f;
}

void UIComponentBounceAnimation::Start() {
    bounceInterval = IntervalOf(bounceSpeed);
    bounceSizeValue = SizeOf(bounceSize);
    Tweens::PunchScale(transform(), Vec3(bounceSizeValue), bounceInterval, 0.0f, 0.0f).SetLoops(-1);
}

} // namespace sf::game
