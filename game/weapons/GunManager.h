#pragma once
// The weapon ladder of one level: every weapon the level allows exists at once under this
// object, the current one holds the stickmen and fires. A weapon whose slots overflow moves the
// ladder up, too few stickmen move it down, a broken skin case swaps a weapon for its skinned
// twin for the rest of the level. It also hands out the start stickmen bought as an upgrade and
// sizes the character's contact volume to the current weapon.

#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/weapons/WeaponDef.h"

namespace sf {
class CapsuleCollider;
} // namespace sf

namespace sf::game {

class CollectableStickman;
class Gun;
struct WeaponSelectionData;

class GunManager : public MonoSingleton<GunManager> {
public:
    static constexpr int kAllWeaponsCount = 15;

    int maxGunIndex = 0;                  // highest gun index of this level; the level's, clamped to the weapons made
    std::vector<Ref<Gun>> guns;           // by gun index
    Ref<Gun> currentGun;                  // holds the stickmen and fires
    int currentGunIndex = 0;
    int maxCollectableStickmanCount = 0;  // slot count of guns[maxGunIndex]: beyond it a stickman is a coin
    Ref<CollectableStickman> startStickman;
    Ref<CapsuleCollider> capsuleCollider; // the character's contact volume
    std::vector<float> weponLenghts;      // character units from the character to each weapon's muzzle
    std::vector<Template> gunAssets;          // the plain weapons: the ladder, by gun index
    std::vector<Template> gunAssetsWithSkins; // the skinned twin of each; missing entries use the plain one
    int maxGunCount = 8;                  // how many weapons are made; set at Init
    bool isLaserUnlocked = false;
    bool isAllWeaponsUnlocked = false;    // make every weapon whatever the level allows
    Template collectableStickmanObject;   // the stickman the ladder spawns

    // The current weapon of the scene's ladder; null without a ladder.
    [[nodiscard]] static Gun* CurrentGun();

    // Reads and repairs the weapon selection, makes and prepares the weapons, starts the start
    // stickmen.
    void Init();
    // The current weapon overflowed with `lastCollectedStickman`: climbs to the first weapon
    // with more slots than the stickmen held, which takes them all.
    void AdvanceToNextGun(CollectableStickman& lastCollectedStickman);
    // Too few stickmen for the current weapon: steps down to the first weapon they fill.
    void DecereaseToPreviousGun();
    // Swaps weapon `gunIndex` for its skinned twin for this level. The current weapon changes
    // in place; a higher one is climbed to with spawned stickmen; a lower one is only swapped,
    // so the ladder lands on the skin when it steps down.
    void ReplaceGunWithSkin(int gunIndex);
    // Spawns one stickman in front of the ladder and hands it to the current weapon.
    void AddStickmanToStartGun();
    // "StickmanIncrementalLevel" stickmen join the current weapon 0.1 s from now.
    void InitStartStickmen();
    // The contact volume reaches from the character to the current weapon's muzzle.
    void HandleCollider();

    // The progression strip shows this ladder up to maxCollectableStickmanCount; its icons are
    // drawn one weapon a frame, since a picture costs tens of milliseconds on a software renderer.
    void ShowOnStrip();

    void OnDestroy() override;

private:
    [[nodiscard]] WeaponSelectionData ReadSelection() const;
    [[nodiscard]] const Template& TemplateFor(int gunIndex, bool skinned) const;
    Gun* MakeGun(const Template& weapon);
    void SetLimits();
    void ShowCurrentOnly();
    void TakeStickmen(int gunIndex, std::vector<Ref<CollectableStickman>> stickmen);
    CollectableStickman* Spawn(const Vec3& offset);
    Routine StartStickmenRoutine(int count);
    Routine DrawStripIcons(std::vector<WeaponDef> weapons);

    EventToken upgraded;
    bool listening = false;
};

} // namespace sf::game
