/*
 * Init caches the body, joystick and transform, and Update turns the stick's direction into a
 * marker position, a facing and a body velocity. The character's position is only read here; the
 * velocity is what moves it.
 */
#include "game/player/TopDownCharacterController.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Joystick.h"
#include "game/player/PointerInput.h"

namespace sf::game {

void TopDownCharacterController::Start() {
    Init();
}

void TopDownCharacterController::Init() {
    _rb = GetComponent<Rigidbody>();
    _joystick = scene().Find<ui::Joystick>();
    _transform = transform();
    _targetPos = transform().position();
}

void TopDownCharacterController::DisableController() {
    // Cleared first, because a disabled component gets no later Update to stop the body.
    if (Rigidbody* body = _rb.Get()) body->velocity = Vec3s::zero;
    SetEnabled(false);
}

void TopDownCharacterController::Update() {
    Transform* own = _transform.Get();
    const ui::Joystick* stick = _joystick.Get();
    if (!own) return;
    const Vec2 d = stick ? stick->direction() : Vec2(0.0f, 0.0f);
    const float m = glm::length(d);
    const Vec3 position = own->position();
    const Vec3 indicator = position + Vec3(kIndicatorReach * d.x, kIndicatorDrop, kIndicatorReach * d.y);
    if (Transform* marker = directionIndicator.Get()) marker->SetPosition(indicator);
    Rigidbody* body = _rb.Get();
    if (!PointerInput::Read().held) {
        if (body) body->velocity = Vec3s::zero;
        return;
    }
    _targetPos =
        MoveTowards(_targetPos, {indicator.x, position.y, indicator.z}, movementSpeed * Time::deltaTime());
    const Vec3 look = _targetPos - position;
    // An aim point on the character gives no direction to face, so the last rotation stays.
    if (glm::dot(look, look) > 1e-8f) own->SetRotation(LookRotation(look));
    // With the stick half pushed m is 0.5, so the default speed of 3 gives 1.5 units per second.
    if (body) body->velocity = own->forward() * m * movementSpeed;
}

} // namespace sf::game
