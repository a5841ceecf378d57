#include "game/objects/PeriodicMover.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace sf::game {

void PeriodicMover::Start() {
    ofset = transform().localPosition();
    if (periodSpeed <= 0.0f) return; // a mover without speed stays where it is
    // Out and back with the same symmetric ease: a yoyo loop is the swing.
    Tweens::LocalMove(transform(), ofset + axis, 1.0f / periodSpeed).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

} // namespace sf::game
