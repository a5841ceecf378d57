#pragma once
// A grenade launcher: the drum turns and a grenade arcs to the target, higher and slower the
// further it flies, and bursts over a box around where it lands.

#include "game/weapons/Gun.h"

namespace sf::game {

class Breakable;

class GrenadeLauncher : public Gun {
public:
    static constexpr int kBlastEffect = 12;
    static inline const Vec3 kBlastHalfSize{4.0f, 1.0f, 3.0f};

    Ref<Transform> _middlePart; // the drum

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
    void Fire(Transform& target) override;

private:
    void Land(GameObject& grenade, Breakable* target);
};

} // namespace sf::game
