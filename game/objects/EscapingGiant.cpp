#include "game/objects/EscapingGiant.h"

namespace sf::game {

void EscapingGiant::Init() {
    ShowHealth();
    ActivateRewards();
}

void EscapingGiant::Interract(Transform& /*interractor*/) {
    DisableCollider();
    KnockBackRunner();
}

void EscapingGiant::TakeDamage(int amount) {
    if (IsBroken()) return;
    health -= amount;
    ShowHealth();
    PunchModel();
    if (health > 0) return;
    HideHealth();
    BreakApart();
}

} // namespace sf::game
