/*
 * Builds the level's ladder of weapons, keeps one of them current and moves the stickmen between
 * them as their number grows or falls. Init makes the guns, lets each find its slots, derives the
 * limits from the slot counts and shows the first. A full gun calls AdvanceToNextGun and a short
 * one DecereaseToPreviousGun; both take the list out of the old weapon, choose a rung and end in
 * TakeStickmen, which seats the list and raises OnGunChanged. The index and the current gun have
 * to change together before seating starts, because Gun reads them back during the step.
 */
#include "game/weapons/GunManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/feedback/FloatingText.h"
#include "game/objects/CollectableStickman.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/Laser.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponSelectionData.h"
#include "game/weapons/WeaponTable.h"

namespace sf::game {
namespace {

constexpr const char* kSelectionKey = "WeaponSelectionData";
// The default handed to Prefs, which tells a record that was never saved from one that fails to
// parse.
constexpr const char* kNeverWritten = "Null";
const Color kNewSkin{1.0f, 0.0f, 1.0f, 1.0f};

// Grows the list and leaves existing flags alone; a longer list is not cut.
void Pad(std::vector<int>& flags, size_t count) {
    if (flags.size() < count) flags.resize(count, 0);
}

int LevelMaxGunIndex(int fallback) {
    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->GetCurrentLevelComponent() : nullptr;
    return level ? level->maxGunIndex : fallback;
}

void RaiseStickmanCollected() {
    if (GameManager* gm = GameManager::Instance()) gm->OnStickmanCollected.Raise();
}

void CloseLaser(Gun& gun) {
    if (Laser* laser = gun._laser.Get()) laser->CloseLaser();
}

} // namespace

Gun* GunManager::CurrentGun() {
    const GunManager* manager = Instance();
    return manager ? manager->currentGun.Get() : nullptr;
}

// [SECTION] set-up

void GunManager::Init() {
    const WeaponSelectionData selection = ReadSelection();
    // Written back at once, so the stored record has an entry for each weapon template from here
    // on.
    Prefs::SetString(kSelectionKey, Json::Serialise(selection));
    const int levelMax = LevelMaxGunIndex(maxGunIndex);
    // The level gives an index, hence the plus one: a top index of 4 means 5 weapons.
    maxGunCount = isAllWeaponsUnlocked ? kAllWeaponsCount : levelMax + 1;
    const int available = static_cast<int>(gunAssets.size());
    if (maxGunCount > available)
        Log::Warning("the level asks for " + std::to_string(maxGunCount) + " weapons, the ladder has " +
                     std::to_string(available));
    guns.clear();
    for (int i = 0; i < std::min(maxGunCount, available); ++i) {
        Gun* gun = MakeGun(TemplateFor(i, selection.weaponFlags[static_cast<size_t>(i)] != 0));
        // Stopping here instead of skipping keeps the ladder without holes, so an index into guns
        // is also an index into the templates.
        if (!gun) break;
        guns.push_back(*gun);
    }
    if (guns.empty()) {
        Log::Error("no weapon for the ladder: the runner has no gun");
        return;
    }
    // Held to what was really built: if the level asks for index 7 and five weapons exist, the top
    // becomes 4.
    maxGunIndex = std::clamp(levelMax, 0, static_cast<int>(guns.size()) - 1);
    // Has to run before SetLimits and ShowOnStrip, since a gun counts no slots until its Init has
    // found them.
    for (const Ref<Gun>& gun : guns) gun->Init();
    SetLimits();
    currentGunIndex = 0;
    currentGun = guns.front();
    ShowCurrentOnly();
    HandleCollider(); // from the start, not only after the first step
    ShowOnStrip();
    // The flag keeps a second Init from subscribing twice. The handler captures this, so OnDestroy
    // has to unsubscribe.
    if (GameManager* gm = GameManager::Instance(); gm && !listening) {
        upgraded = gm->OnStickmanCountUpgraded.Subscribe([this] { AddStickmanToStartGun(); });
        listening = true;
    }
    InitStartStickmen();
}

// A record never written, unreadable or of an older, shorter layout becomes one entry per
// weapon template, the missing ones 0.
WeaponSelectionData GunManager::ReadSelection() const {
    WeaponSelectionData record;
    const std::string text = Prefs::GetString(kSelectionKey, kNeverWritten);
    if (text != kNeverWritten)
        if (const JsonResult read = Json::Parse(text, record, kSelectionKey); !read)
            Log::Error("weapon selection unreadable, plain weapons are used: " + read.error);
    Pad(record.weaponFlags, gunAssets.size());
    Pad(record.isSkinUnlockedFlags, gunAssets.size());
    return record;
}

const Template& GunManager::TemplateFor(int gunIndex, bool skinned) const {
    const auto i = static_cast<size_t>(gunIndex);
    // A missing or invalid skin falls back to the plain template. That one is taken without a
    // range check, so the index must be within gunAssets.
    if (skinned && i < gunAssetsWithSkins.size() && gunAssetsWithSkins[i].IsValid()) return gunAssetsWithSkins[i];
    return gunAssets[i];
}

Gun* GunManager::MakeGun(const Template& weapon) {
    GameObject& o = scene().Instantiate(weapon, &transform());
    o.transform().SetLocalPosition(Vec3(0.0f));
    o.transform().SetLocalRotation(kIdentityRotation);
    Gun* gun = o.GetComponent<Gun>();
    if (!gun) {
        Log::Error("weapon template \"" + weapon.name + "\" makes no gun");
        scene().Destroy(o);
    }
    return gun;
}

// Each weapon needs one stickman more than the weapon below holds; the top weapon's slots are
// the most the ladder ever holds.
void GunManager::SetLimits() {
    // With slot counts 4, 7 and 10 the minimums become 0, 5 and 8, and the ladder holds at most
    // 10.
    for (size_t i = 0; i < guns.size(); ++i)
        guns[i]->minStickmenCount = i == 0 ? 0 : guns[i - 1]->slotCount() + 1;
    maxCollectableStickmanCount = guns[static_cast<size_t>(maxGunIndex)]->slotCount();
}

// Only the current weapon shows, aims and fires.
void GunManager::ShowCurrentOnly() {
    for (size_t i = 0; i < guns.size(); ++i)
        if (Gun* gun = guns[i].Get()) gun->gameObject().SetActive(static_cast<int>(i) == currentGunIndex);
}

void GunManager::HandleCollider() {
    CapsuleCollider* capsule = capsuleCollider.Get();
    // A weapon without a listed length leaves the capsule as the previous weapon set it.
    if (!capsule || currentGunIndex >= static_cast<int>(weponLenghts.size())) return;
    const float length = weponLenghts[static_cast<size_t>(currentGunIndex)];
    capsule->SetDirection(CapsuleDirection::Z); // along the weapon
    capsule->SetHeight(length);
    // Centred half its length ahead, so it starts at the runner and reaches forward: length 3 puts
    // the centre at z = 1.5.
    capsule->SetCenter({0.0f, 1.0f, length * 0.5f});
}

void GunManager::OnDestroy() {
    if (!listening) return;
    listening = false;
    if (GameManager* gm = GameManager::Instance()) gm->OnStickmanCountUpgraded.Unsubscribe(upgraded);
}

// [SECTION] ladder steps

void GunManager::AdvanceToNextGun(CollectableStickman& lastCollectedStickman) {
    Gun* from = currentGun.Get();
    if (!from) return;
    std::vector<Ref<CollectableStickman>> stickmen = std::move(from->collectedStickmen);
    // A moved-from vector has no promised content, so it is emptied explicitly; the old weapon
    // must not keep stickmen it has given away.
    from->collectedStickmen.clear();
    stickmen.push_back(lastCollectedStickman);
    CloseLaser(*from);
    int index = currentGunIndex;
    // Climbs while the stickmen fill the rung. With slots 4, 7 and 10, a fifth stickman passes the
    // first rung (5 >= 4) and stops at the second (5 < 7).
    while (index + 1 < static_cast<int>(guns.size()) &&
           static_cast<int>(stickmen.size()) >= guns[static_cast<size_t>(index)]->slotCount())
        ++index;
    if (AudioManager* audio = index > currentGunIndex ? AudioManager::Instance() : nullptr)
        audio->Play(SoundCue::WeaponUp);
    TakeStickmen(index, std::move(stickmen));
}

void GunManager::DecereaseToPreviousGun() {
    Gun* from = currentGun.Get();
    if (!from) return;
    std::vector<Ref<CollectableStickman>> stickmen = std::move(from->collectedStickmen);
    from->collectedStickmen.clear();
    CloseLaser(*from);
    // The loop below may drop several rungs at once. With minimums 0, 5 and 8, three stickmen on
    // the third rung fall to the first, whose minimum of 0 ends the search.
    int index = currentGunIndex;
    while (index > 0 && static_cast<int>(stickmen.size()) < guns[static_cast<size_t>(index)]->minStickmenCount) --index;
    TakeStickmen(index, std::move(stickmen));
}

void GunManager::TakeStickmen(int gunIndex, std::vector<Ref<CollectableStickman>> stickmen) {
    // Detached before the old weapon is switched off, or they would be hidden along with it.
    for (const Ref<CollectableStickman>& stickman : stickmen)
        if (CollectableStickman* s = stickman.Get()) s->transform().SetParent(nullptr);
    currentGunIndex = gunIndex;
    // Set before InitGun, which opens the laser when it finds itself to be the current gun.
    currentGun = guns[static_cast<size_t>(gunIndex)];
    ShowCurrentOnly();
    currentGun->InitGun(std::move(stickmen));
    HandleCollider();
    if (GunProgressionSlide* strip = GunProgressionSlide::Instance()) strip->UpdateProgress(currentGun->stickmenCount());
    if (GameManager* gm = GameManager::Instance()) gm->OnGunChanged.Raise(currentGunIndex);
}

void GunManager::ReplaceGunWithSkin(int gunIndex) {
    if (gunIndex < 0 || gunIndex >= static_cast<int>(guns.size())) {
        Log::Warning("no weapon " + std::to_string(gunIndex) + " in this level's ladder for a skin");
        return;
    }
    Gun* skinned = MakeGun(TemplateFor(gunIndex, true));
    if (!skinned) return;
    // The new gun needs its slots counted before SetLimits, because a skin with another slot count
    // shifts the limits of the ladder.
    skinned->Init();
    const auto slot = static_cast<size_t>(gunIndex);
    Gun* replaced = guns[slot].Get();
    guns[slot] = *skinned;
    SetLimits();
    // Remembered because the climb below changes currentGunIndex, and the laser check after it
    // needs the rung the ladder started from.
    const int current = currentGunIndex;
    if (gunIndex == current) {
        std::vector<Ref<CollectableStickman>> stickmen;
        if (replaced) stickmen = std::move(replaced->collectedStickmen);
        // The replaced weapon is destroyed further down, and stickmen still parented to it would
        // go with it.
        for (const Ref<CollectableStickman>& stickman : stickmen)
            if (CollectableStickman* s = stickman.Get()) s->transform().SetParent(nullptr);
        currentGun = *skinned;
        ShowCurrentOnly();
        skinned->InitGun(std::move(stickmen));
    } else {
        ShowCurrentOnly();
    }
    if (replaced) scene().Destroy(replaced->gameObject());
    // A higher weapon is reached the way the road would: stickman after stickman until the
    // ladder stands on it; the top of the ladder stops the climb.
    while (gunIndex > currentGunIndex && currentGun && currentGun->stickmenCount() < maxCollectableStickmanCount) {
        CollectableStickman* stickman = Spawn({Random::Range(-2.0f, 2.0f), Random::Range(2.0f, 4.0f), Random::Range(2.0f, 5.0f)});
        if (!stickman) break;
        // Each call either seats the stickman or moves the ladder up, so currentGun may be another
        // weapon on the next pass.
        currentGun->AddToGun(*stickman);
        RaiseStickmanCollected();
    }
    if (gunIndex > current && currentGunIndex == gunIndex)
        if (Laser* laser = skinned->_laser.Get()) laser->OpenLaser();
    if (FloatingText* notices = FloatingText::Instance())
        notices->Launch("New Skin!", kNewSkin, transform().position(), false, 0.6f);
    Tweens::PunchScale(transform(), Vec3(0.3f), 0.3f, 0, 0);
    // Raised even when the index is the same as before, since the weapon standing at that index
    // may be a new object.
    if (GameManager* gm = GameManager::Instance()) gm->OnGunChanged.Raise(currentGunIndex);
}

// [SECTION] progression strip

void GunManager::ShowOnStrip() {
    GunProgressionSlide* strip = GunProgressionSlide::Instance();
    if (!strip) return;
    const WeaponTable& table = WeaponTable::Load(Application::contentFolder());
    std::vector<GunProgressionSlide::Rung> rungs;
    std::vector<WeaponDef> weapons;
    for (const Ref<Gun>& gun : guns) {
        rungs.push_back({gun->slotCount(), gun->gunName});
        const WeaponDef* def = table.Find(gun->gunName);
        // A weapon missing from the table gets an empty definition, so icon k still belongs to
        // rung k.
        weapons.push_back(def ? *def : WeaponDef{});
    }
    strip->Init(maxCollectableStickmanCount, rungs);
    if (SceneRenderer::main()) StartRoutine(DrawStripIcons(std::move(weapons)));
}

// Draws one icon per frame to spread the work. The list is taken by value because the routine
// outlives the call that started it, and the strip is fetched again after each wait.
Routine GunManager::DrawStripIcons(std::vector<WeaponDef> weapons) {
    for (size_t k = 0; k < weapons.size(); ++k) {
        co_await NextFrame{};
        std::vector<Image> icon = WeaponIcons::RenderAll(scene(), {weapons[k]});
        if (GunProgressionSlide* strip = GunProgressionSlide::Instance())
            strip->SetIcon(static_cast<int>(k), std::move(icon.front()));
    }
}

// [SECTION] spawned stickmen

CollectableStickman* GunManager::Spawn(const Vec3& offset) {
    if (!collectableStickmanObject.IsValid()) return nullptr;
    GameObject& o = scene().Instantiate(collectableStickmanObject, transform().position() + offset, kIdentityRotation);
    CollectableStickman* stickman = o.GetComponent<CollectableStickman>();
    if (stickman) stickman->Init();
    return stickman;
}

void GunManager::AddStickmanToStartGun() {
    CollectableStickman* stickman = Spawn({0.0f, 2.0f, 3.0f});
    Gun* gun = currentGun.Get();
    if (!stickman || !gun) return;
    gun->AddToGun(*stickman);
    RaiseStickmanCollected();
}

void GunManager::InitStartStickmen() {
    const int count = IncrementalManager::StoredLevel("StickmanIncrementalLevel");
    if (count > 0) StartRoutine(StartStickmenRoutine(count));
}

Routine GunManager::StartStickmenRoutine(int count) {
    // The start stickmen wait a moment after Init, then all join within one frame.
    co_await Wait{0.1f};
    for (int i = 0; i < count; ++i) {
        CollectableStickman* stickman = Spawn({Random::Range(-2.0f, 2.0f), 2.0f, 3.0f});
        // Fetched anew on each pass, because the stickman added before may have moved the ladder
        // to another weapon.
        Gun* gun = currentGun.Get();
        if (!stickman || !gun) co_return;
        gun->AddToGun(*stickman);
        RaiseStickmanCollected();
    }
}

} // namespace sf::game
