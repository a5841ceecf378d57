/*
 * Passes contacts on to the ForwardStack, with the object's tag deciding which contact counts: a
 * loose part answers the character's touch, a part in the line answers an Obstacle. Without a
 * stack nothing happens.
 */
#include "game/objects/CollectablePart.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/objects/ForwardStack.h"
#include "game/objects/Obstacle.h"

namespace sf::game {

void CollectablePart::Interract(Transform& /*interractor*/) {
    if (!CompareTag(ForwardStack::kCollectablePartTag)) return;
    if (ForwardStack* stack = ForwardStack::Instance()) stack->AddPart(transform());
}

void CollectablePart::OnTriggerEnter(Collider& other) {
    if (!CompareTag(ForwardStack::kPartTag) || !other.GetComponent<Obstacle>()) return;
    if (ForwardStack* stack = ForwardStack::Instance()) stack->RemoveRest(transform());
}

} // namespace sf::game
