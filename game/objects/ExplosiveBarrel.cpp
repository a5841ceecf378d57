#include "game/objects/ExplosiveBarrel.h"

#include "engine/scene/Transform.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {

void ExplosiveBarrel::Init() {
    ShowHealth();
    ActivateRewards();
}

void ExplosiveBarrel::Interract(Transform& /*interractor*/) {
    DisableCollider();
    KnockBackRunner();
}

void ExplosiveBarrel::TakeDamage(int amount) {
    if (IsBroken()) return;
    health -= amount;
    ShowHealth();
    PunchModel();
    if (health > 0) return;
    HideHealth();
    BreakApart();
}

void ExplosiveBarrel::OnDestroyed() {
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->Launch(kBlastEffect, transform().position(), 1.0f);
}

} // namespace sf::game
