#pragma once
// A shotgun: five pellets a shot, which damages its target once; empty shots scatter too.

#include "game/weapons/Gun.h"

namespace sf::game {

class Shotgun : public Gun {
public:
    static constexpr int kPellets = 5;

    Ref<Transform> _topPart; // the pump

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
    void Fire(Transform& target) override;
    void EmptyFire() override;

private:
    // Where a pellet lands about `aim`, and how long it flies there.
    void ShootPellet(const Vec3& aim, bool impact);
};

} // namespace sf::game
