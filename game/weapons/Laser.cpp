#include "game/weapons/Laser.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

void Laser::Init() {
    _gun = gameObject().GetComponentInParent<Gun>();
    _gunManager = GunManager::Instance();
    Gun* gun = _gun.Get();
    Transform* beam = lazerMesh ? &lazerMesh->transform() : nullptr;
    if (gun && beam && gun->_firingPoint) {
        // Measured in world units like the aim ray, then brought into the laser's own units,
        // so the beam ends where the aim does however the ladder is scaled.
        const float world = std::abs(gun->_firingPoint->position().z - transform().position().z) + gun->_range;
        const float scaleZ = transform().lossyScale().z;
        const float length = scaleZ > 0.0f ? world / scaleZ : world;
        beam->SetLocalPosition({0.0f, 0.0f, length * 0.5f});
        beam->SetLocalScale({0.1f, length * 0.5f, 0.1f});
    }
    CloseLaser();
}

void Laser::OpenLaser() {
    const GunManager* manager = _gunManager ? _gunManager.Get() : GunManager::Instance();
    if (manager && manager->isLaserUnlocked) Show(true);
}

void Laser::CloseLaser() { Show(false); }

bool Laser::isOpen() const { return lazerMesh && lazerMesh->enabled(); }

void Laser::Show(bool visible) {
    if (Renderer* beam = lazerMesh.Get()) beam->SetEnabled(visible);
    if (Renderer* emitter = stickmanMesh.Get()) emitter->SetEnabled(visible);
}

} // namespace sf::game
