/*
 * Sets up both sides of a gate pair and closes them together; a side whose reference is empty is
 * passed over.
 */
#include "game/objects/MathGates.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/objects/MathGate.h"

namespace sf::game {
namespace {

void CloseSide(MathGate* gate) {
    if (!gate) return;
    if (Collider* volume = gate->gameObject().GetComponent<Collider>()) volume->SetEnabled(false);
}

} // namespace

void MathGates::InitGates() {
    if (MathGate* right = rightGate.Get()) right->Init(rightGateValue, MaterialFor(rightGateValue), *this);
    if (MathGate* left = leftGate.Get()) left->Init(leftGateValue, MaterialFor(leftGateValue), *this);
}

void MathGates::DeactivateGates() {
    // The flag goes up along with the colliders because MathGate::Interract reads it to turn away
    // a late contact.
    closed = true;
    CloseSide(leftGate.Get());
    CloseSide(rightGate.Get());
}

} // namespace sf::game
