/*
 * Passes trigger contacts of the character on to the Interractable components of the touched
 * object, with the character's transform as the argument. Start looks for the controller on the
 * parent rig and keeps it as a component, which cc() casts back to the interface. The contact
 * volume can be switched off and on without touching either.
 */
#include "game/player/Player.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/core/Interractable.h"
#include "game/player/ICharacterController.h"

namespace sf::game {
namespace {

// Calls `contact` on every Interractable of the touched object, walking its components in place
// so a contact never allocates. By index: a contact may add components to the object.
template <typename Contact>
void ForEachInterractable(const Collider& other, Transform& character, Contact contact) {
    // A reference to the live list, whose size is read again on each pass, so components added by
    // a contact are visited too.
    const auto& owned = other.gameObject().components();
    for (size_t i = 0; i < owned.size(); ++i)
        if (auto* target = dynamic_cast<Interractable*>(owned[i].get()); target && !target->isDestroying())
            contact(*target, character);
}

} // namespace

ICharacterController* Player::cc() const {
    // Null before Start has run, or when the rig has no controller, so callers must check.
    return dynamic_cast<ICharacterController*>(controller.Get());
}

void Player::Start() {
    Transform* rig = transform().parent();
    if (!rig) return;
    // The first match wins if the rig carries several controllers.
    for (const auto& owned : rig->gameObject().components())
        if (dynamic_cast<ICharacterController*>(owned.get())) {
            controller = owned.get();
            return;
        }
}

void Player::DisableCollision() {
    if (CapsuleCollider* volume = contactVolume.Get()) volume->SetEnabled(false);
}

void Player::EnableCollision() {
    if (CapsuleCollider* volume = contactVolume.Get()) volume->SetEnabled(true);
}

void Player::OnTriggerEnter(Collider& other) {
    ForEachInterractable(other, transform(), [](Interractable& i, Transform& t) { i.Interract(t); });
}

void Player::OnTriggerStay(Collider& other) {
    ForEachInterractable(other, transform(), [](Interractable& i, Transform& t) { i.InterractStay(t); });
}

void Player::OnTriggerExit(Collider& other) {
    ForEachInterractable(other, transform(), [](Interractable& i, Transform& t) { i.InterractExit(t); });
}

} // namespace sf::game
