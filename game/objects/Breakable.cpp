/*
 * Supplies the steps that breakable objects are built from: burning and electricity, the health
 * label, rewards, contact with the runner and the final removal. Fire and electricity each set
 * their own flag, attach an effect and start a DamageEvery loop that feeds TakeDamage until
 * StopDamageRoutines ends it. BreakApart runs the whole removal at once; a class that needs time
 * for its own ending calls the single steps itself, as Safe does.
 */
#include "game/objects/Breakable.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/Haptics.h"
#include "game/economy/IncrementalManager.h"
#include "game/objects/IBreakeReward.h"
#include "game/objects/ILevelEndRoad.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {
constexpr int kElectricityEffect = 10;
constexpr int kFireEffect = 11;
constexpr float kEffectScale = 6.0f;
const Vec3 kFireOffset{0.0f, 3.5f, 0.0f};
const Vec3 kElectricityOffset{0.0f, 1.5f, -1.5f};
} // namespace

float Breakable::UpgradeDamageFactor() {
    // Each stored level adds a tenth: level 0 leaves damage as it is, level 5 gives 1.5.
    return 1.0f + 0.1f * static_cast<float>(IncrementalManager::StoredLevel("EndDamageIncrementalLevel"));
}

void Breakable::ApplyColor(const Color& color) {
    Transform* model = breakableObstacleModel.Get();
    if (!model) return;
    if (MeshRenderer* renderer = model->GetComponent<MeshRenderer>()) renderer->material().color = color;
}

void Breakable::ApplyFire() {
    // The flag is not cleared here, so a second call neither stacks another loop nor starts the
    // burning afresh. Electricity has its own flag, and both can run together.
    if (isBurning) return;
    isBurning = true;
    AttachEffect(kFireEffect, kFireOffset);
    ApplyColor(Colors::red);
    burnRoutine = StartRoutine(DamageEvery(kDamageTickSeconds, kBurnDamagePerTick));
}

void Breakable::ApplyElectricity() {
    if (isElectrified) return;
    isElectrified = true;
    AttachEffect(kElectricityEffect, kElectricityOffset);
    electrifyRoutine = StartRoutine(DamageEvery(kDamageTickSeconds, kElectricDamagePerTick));
}

void Breakable::AttachEffect(int index, const Vec3& offset) {
    ParticleManager* particles = ParticleManager::Instance();
    // Without particles only the visual is missing; the damage loop starts all the same.
    if (!particles) return;
    if (GameObject* effect = particles->Launch(index, transform().position() + offset, kEffectScale))
        effect->transform().SetParent(&transform());
}

// Waits before the first hit, so damage begins one interval after the effect. Ticks go through the
// derived TakeDamage and get its scaling too: on a level-end safe the upgrade factor applies to
// them as well.
Routine Breakable::DamageEvery(float seconds, int amount) {
    for (;;) {
        co_await Wait{seconds};
        TakeDamage(amount);
    }
}

void Breakable::ShowHealth(std::string_view format) {
    if (TextLabel3D* label = healthText.Get())
        label->SetText(Extentions::ToStringShortenedNumber(health, format));
}

void Breakable::HideHealth() {
    if (TextLabel3D* label = healthText.Get()) label->gameObject().SetActive(false);
}

void Breakable::ActivateRewards() {
    for (const Ref<Transform>& reward : breakeRewards)
        if (Transform* t = reward.Get())
            if (IBreakeReward* r = t->GetComponent<IBreakeReward>()) r->Activate();
}

void Breakable::DisableCollider() {
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
}

void Breakable::PunchModel() {
    Transform* model = breakableObstacleModel.Get();
    if (!model) return;
    // Finishes a running punch first, so that the next one starts from the model's resting scale
    // and quick hits do not leave it swollen.
    Tweens::Complete(*model);
    Tweens::PunchScale(*model, Vec3(0.1f), 0.3f, 10, 1);
}

void Breakable::KnockBackRunner() {
    if (LinearCharacterController* runner = LinearCharacterController::Instance())
        runner->BounceBack(1.0f, 1.0f, 0.1f);
    if (Gun* gun = GunManager::CurrentGun()) gun->LooseStickmen(damage);
    Haptics::Medium();
}

void Breakable::RegisterNearestEndRoad() {
    const Transform* parent = transform().parent();
    // The search starts at the parent, so an object without one registers nothing.
    if (ILevelEndRoad* road = parent ? parent->gameObject().GetComponentInParent<ILevelEndRoad>() : nullptr)
        road->RegisterMultiplier();
}

void Breakable::ThrowOntoRoad(Transform& reward) {
    reward.SetParent(nullptr);
    const Vec3 from = reward.position();
    // Keeps its x, drops to road height and lands ahead: a reward at z 50 comes down between 60
    // and 62.
    const Vec3 landing{from.x, 0.0f, from.z + Random::Range(10.0f, 12.0f)};
    Tweens::Jump(reward, landing, 4.0f, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&reward] {
        SetRewardContacts(reward, true);
    });
}

void Breakable::SetRewardContacts(Transform& reward, bool enabled) {
    for (Collider* volume : reward.gameObject().GetComponentsInChildren<Collider>(true))
        volume->SetEnabled(enabled);
}

// May be called from inside one of these loops, when a tick of DamageEvery is the hit that breaks
// the object.
void Breakable::StopDamageRoutines() {
    StopRoutine(burnRoutine);
    StopRoutine(electrifyRoutine);
}

void Breakable::BreakApart() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundCue::BlockBreak);
    DisableCollider();
    // Called while the object still has its size and place, before it is scaled to nothing and
    // destroyed, so an override can still use them.
    OnDestroyed();
    StopDamageRoutines();
    transform().SetLocalScale(Vec3(0.0f));
    scene().Destroy(gameObject());
}

// Broken means already handed to the scene for destruction; there is no separate flag to keep in
// step.
bool Breakable::IsBroken() const {
    return gameObject().isDestroying();
}

} // namespace sf::game
