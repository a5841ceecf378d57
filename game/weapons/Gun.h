#pragma once
// A weapon built of stickmen: every stickman it gets flies into the next free slot (a
// StickmanDummy) and takes that slot's pose and material, so the collected stickmen draw the
// weapon. It fires on its own at the obstacle straight ahead, one shot per interval, while it
// holds at least one stickman; the damage lands at the shot, the bullet is only a visual.
// The weapon kinds override the virtual operations; the base is the plain gun.

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace sf {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace sf

namespace sf::game {

class Breakable;
class CollectableStickman;
class GameManager;
class GunManager;
class Laser;
class StickmanDummy;

class Gun : public Component {
public:
    static constexpr int kBulletPoolSize = 20;

    std::string gunName = "<Not Implemented>";
    std::vector<Ref<CollectableStickman>> collectedStickmen; // in slot order
    std::vector<Ref<StickmanDummy>> stickmanDummies;         // the slots, hierarchy order
    Ref<Transform> _firingPoint;                             // muzzle: aim ray and bullets start here
    LayerMask _obstacleMask;                                 // what the aim ray hits
    float _fireInterval = 0.2f;                              // seconds between shots, > 0
    float _range = 15.0f;                                    // units, > 0; also scales bullet flight time
    int bulletBlastIndex = 3;                                // impact effect in the particle table
    int damage = 1;                                          // per shot
    Template _bulletPrefab;                                  // carries Bullet
    int minStickmenCount = 0;                                // fewer and the ladder steps down
    float _productRange = 15.0f;                             // aim range with the range upgrade
    Ref<Transform> _gunPartsParent;                          // the moving body: aims and recoils
    bool _isAssembling = false;                              // stickmen flying into a new weapon
    float lastFireTime = 0.0f;                               // play time of the last shot
    Ref<GameManager> gameManager;
    float jumpTime = 0.3f; // seconds of a stickman's flight into its slot
    bool isEmptyFireEnabled = true;
    Ref<GunManager> _gunManager;
    Ref<Laser> _laser;
    bool isArmed = true; // may aim and fire
    Ref<ParticleSystem> _muzzleFlash; // bursts at every shot so that each one shows

    // Finds and prepares the slots, the laser and the managers, reads the range upgrade and the
    // empty-fire switch. The bullet pool is filled at the weapon's first shot.
    void Init();
    void Update() override;

    virtual void KnockBack();             // recoil of a shot at a target: haptic and sound
    virtual void KnockBackWithNoHaptic(); // recoil of an empty shot
    virtual void Fire(Transform& target);
    virtual void EmptyFire();
    // Throws the last stickman at a block of the level-end wall.
    virtual void FireToLevelEndWall(Transform& target);
    // Seats the stickman in the next free slot; with every slot full the ladder moves up; at
    // the ladder's top the stickman becomes one coin.
    virtual void AddToGun(CollectableStickman& stickman);
    // Becomes current with the stickmen of the weapon left behind; they fly into the slots.
    virtual void InitGun(std::vector<Ref<CollectableStickman>> previousCollectedStickman);

    // Throws the last `stickmenCount` stickmen off; losing them all while playing stops the run
    // and offers the revive, in the level-end course the first one stays and dances.
    void LooseStickmen(int stickmenCount);
    // Takes the last stickman off the weapon and hands it over; null when there is none.
    CollectableStickman* ConsumeStickmen();

    [[nodiscard]] int slotCount() const noexcept { return static_cast<int>(stickmanDummies.size()); }
    [[nodiscard]] int stickmenCount() const noexcept { return static_cast<int>(collectedStickmen.size()); }
    [[nodiscard]] StickmanDummy* Slot(int index) const;

protected:
    // A bullet of the pool, active; the pool is filled at the first shot and grows by one when
    // all are in flight.
    GameObject& TakeBullet();
    [[nodiscard]] Vec3 MuzzlePosition() const;
    // Seconds a shot flies to `point`: its distance from the weapon x `factor` x 20 / range.
    [[nodiscard]] float FlightTime(const Vec3& point, float factor) const;
    // A pooled bullet from the muzzle to `end` over `seconds`; it bursts there with the impact
    // effect if `impact`, and goes back to the pool.
    void ShootBullet(const Vec3& end, float seconds, bool impact);
    [[nodiscard]] static Breakable* BreakableOf(Transform& target);

private:
    void Aim();
    void Flash();
    void TurnToRest();
    void FillBulletPool();
    void Seat(CollectableStickman& stickman, StickmanDummy& slot, bool jump);
    void TurnIntoCoin(CollectableStickman& stickman);
    void ThrowOff(CollectableStickman& stickman);
    void Dance(CollectableStickman& stickman);
    void StopRunner();
    // The revive offer of the scene decides how the run ends.
    void OfferRevive();
    void StepDownIfShort();
    void ShowCountOnStrip() const;
    [[nodiscard]] int Capacity() const;

    std::vector<Ref<GameObject>> bulletPool;
};

} // namespace sf::game
