#include "game/objects/ConstantRotator.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace sf::game {

void ConstantRotator::Start() { _transform = transform(); }

void ConstantRotator::Update() {
    Transform* t = _transform.Get();
    if (!t) return;
    t->SetLocalRotation(t->localRotation() * EulerToQuat(axis * (Time::deltaTime() * rotateSpeed)));
}

// Each spinner has its own spin-down: one weapon's shot leaves another's alone.
void ConstantRotator::SetRotaionSpeed(float speed) {
    Tweens::Kill(*this);
    rotateSpeed = speed;
    Tweens::To(*this, [this] { return rotateSpeed; }, [this](float s) { rotateSpeed = s; }, 1.0f, kSpinDownSeconds);
}

} // namespace sf::game
