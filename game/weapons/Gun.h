#pragma once
// A weapon built of stickmen: every stickman it gets flies into the next free slot and takes
// that slot's pose, so the collected stickmen draw the weapon. It fires on its own at the
// breakable straight ahead, one shot per interval, while it holds at least one stickman; the
// damage lands at the shot, the bullet is only a visual.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/WeaponDef.h"

namespace sf {
class GameObject;
class Transform;
} // namespace sf

namespace sf::game {

class Gun : public Component {
public:
    static constexpr int kBulletPoolSize = 20;
    static constexpr int kBulletBlastIndex = 3; // bullet impact in the particle table

    std::vector<Ref<GameObject>> collectedStickmen; // in slot order
    int damage = 1;
    float _fireInterval = 0.2f; // seconds
    float _range = 15.0f;
    float _productRange = 15.0f;
    float jumpTime = 0.3f;
    float lastFireTime = 0.0f;
    bool isEmptyFireEnabled = false;
    bool isArmed = true;
    Ref<Transform> _firingPoint;
    Ref<Transform> _gunPartsParent;

    WeaponDef weapon; // when set before the gun wakes, the gun builds itself from it

    // Builds the body, slots and muzzle from `def` under this object and fills the pool.
    void Init(const WeaponDef& def);
    void Awake() override;
    void Update() override;

    // The stickman flies into the next free slot; with every slot taken it is dropped.
    void AddToGun(GameObject& stickman);
    // Throws the last `count` stickmen off; losing them all while playing ends the run, in the
    // level-end course the first one stays and dances.
    void LooseStickmen(int count);
    // Takes the last stickman off the weapon and hands it over; null when there is none.
    GameObject* ConsumeStickmen();

    [[nodiscard]] int slotCount() const noexcept { return static_cast<int>(slots.size()); }
    [[nodiscard]] int stickmenCount() const noexcept { return static_cast<int>(collectedStickmen.size()); }
    [[nodiscard]] Transform* Slot(int index) const;

private:
    struct SlotState {
        Ref<Transform> marker;
        PoseDef pose;
    };

    void Aim();
    void Fire(Transform& target);
    void EmptyFire();
    void KnockBack();
    void TurnToRest();
    void Launch(const Vec3& end, float flightTime, bool blastOnArrival);
    void ThrowOff(GameObject& stickman);
    void Emptied();
    void Dance(GameObject& stickman);
    GameObject& TakeBullet();

    std::vector<SlotState> slots;
    std::vector<Ref<GameObject>> bulletPool;
};

} // namespace sf::game
