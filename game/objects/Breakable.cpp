#include "game/objects/Breakable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/Extentions.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {
constexpr int kBreakBlastIndex = 6; // large explosion
} // namespace

void Breakable::ShowHealth() {
    if (TextLabel3D* label = healthText.Get()) label->SetText(Extentions::ToStringShortenedNumber(health));
}

void Breakable::TakeDamage(int amount) {
    if (health <= 0) return; // already broken, waiting for its destruction
    health = std::max(0, health - amount);
    ShowHealth();
    if (health > 0) return;
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->Launch(kBreakBlastIndex, transform().position(), 1.0f);
    scene().Destroy(gameObject());
}

} // namespace sf::game
