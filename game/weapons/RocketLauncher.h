#pragma once
// A rocket launcher: a rocket straight to the target that bursts over a wide box, shaking the
// camera; the target itself is hurt only through the box.

#include "game/weapons/Gun.h"

namespace sf::game {

class RocketLauncher : public Gun {
public:
    static constexpr int kExplosionEffect = 6;
    static inline const Vec3 kBlastHalfSize{10.0f, 10.0f, 3.0f};

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
    void Fire(Transform& target) override;

private:
    void Arrive(GameObject& rocket);
};

} // namespace sf::game
