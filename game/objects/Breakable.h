#pragma once
// Objects with hit points that shots wear down and that pay out rewards when they break. Each
// member of the family defines its own initialisation, contact, damage and break; the base
// gives the colour, fire and electricity effects and the steps the members share.

#include "engine/core/Color.h"
#include "engine/render/TextLabel3D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Interractable.h"

#include <string_view>
#include <vector>

namespace sf::game {

class Breakable : public Interractable {
public:
    int damage = 0;                            // stickmen lost when the character runs into it
    Ref<TextLabel3D> healthText;               // shows the remaining hit points
    int health = 0;                            // remaining hit points; breaks at 0 or less
    std::vector<Ref<Transform>> breakeRewards; // reward objects, each with an IBreakeReward
    Ref<Transform> breakableObstacleModel;     // the visible model: colour and hit pulse
    bool isLevelEndObstacle = false;           // stands in the level-end course
    float endDamageMultiplier = 1.0f;          // factor on incoming damage in the level-end course
    bool isBurning = false;                    // never reset
    bool isElectrified = false;                // never reset

    static constexpr int kLayer = 9; // the layer the gun's aim ray looks for
    static constexpr float kDamageTickSeconds = 0.2f;
    static constexpr int kBurnDamagePerTick = 5;
    static constexpr int kElectricDamagePerTick = 2;

    // Once per level, from the breakables' manager.
    virtual void Init() = 0;
    void Interract(Transform& interractor) override = 0;
    virtual void TakeDamage(int amount) = 0;
    // The model's own material takes `color`.
    virtual void ApplyColor(const Color& color);
    // First call only: flames on the object, the model turns red, 5 damage every 0.2 s.
    virtual void ApplyFire();
    virtual void OnDestroyed() = 0;
    // First call only: sparks on the object, 2 damage every 0.2 s.
    void ApplyElectricity();

    // Shows the hit points from the first frame, also on breakables no manager initialises.
    void Start() override { ShowHealth(); }

    // Rewards held inside a block cannot be touched through its walls; they wake when they land.
    static void SetRewardContacts(Transform& reward, bool enabled);

    // 1 + 0.1 per level of the stored level-end damage upgrade.
    [[nodiscard]] static float UpgradeDamageFactor();

protected:
    // The hit points through the shared number formatter with `format`.
    void ShowHealth(std::string_view format = "");
    void HideHealth();
    void ActivateRewards();
    void DisableCollider();
    // Completes the model's running tweens, then the hit pulse.
    void PunchModel();
    // The shared answer to running into a breakable: thrown back, `damage` stickmen lost.
    void KnockBackRunner();
    // Running into a block of the level-end course registers the segment it stands in.
    void RegisterNearestEndRoad();
    // A reward thrown out of a broken breakable onto the road ahead, touchable once it lands.
    static void ThrowOntoRoad(Transform& reward);

    void StopDamageRoutines();
    // Collider off, OnDestroyed, routines stopped, shrunk to nothing and destroyed.
    void BreakApart();
    // A hit on an object already broken this frame waits for its destruction and does nothing.
    [[nodiscard]] bool IsBroken() const;

private:
    Routine DamageEvery(float seconds, int amount);
    void AttachEffect(int index, const Vec3& offset);

    RoutineHandle burnRoutine;
    RoutineHandle electrifyRoutine;
};

} // namespace sf::game
