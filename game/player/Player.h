#pragma once
// The running character: a child of the rig with a kinematic body and a capsule trigger. Every
// contact of that trigger reaches the touched object's Interractable components with the
// character's transform; objects without one are ignored.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf {
class CapsuleCollider;
}

namespace sf::game {

class ICharacterController;

class Player : public MonoSingleton<Player> {
public:
    Ref<CapsuleCollider> contactVolume; // the capsule trigger that DisableCollision switches

    // The controller on the rig (the parent), found at start; null before or without one.
    [[nodiscard]] ICharacterController* cc() const;

    void DisableCollision();
    void EnableCollision();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<Component> controller;
};

} // namespace sf::game
