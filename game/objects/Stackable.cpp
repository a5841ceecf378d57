/*
 * Looks for a stack before switching off the collider, so an object that finds none can still be
 * touched by another character.
 */
#include "game/objects/Stackable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/objects/VerticalStack.h"

namespace sf::game {

void Stackable::Interract(Transform& interractor) {
    VerticalStack* stack = interractor.GetComponentInChildren<VerticalStack>();
    if (!stack) return;
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    stack->AddToStack(transform());
}

} // namespace sf::game
