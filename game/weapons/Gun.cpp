#include "game/weapons/Gun.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/objects/Breakable.h"
#include "game/player/LinearCharacterController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/templates/StickmanFigure.h"
#include "game/templates/TemplateParts.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {

const Color kBullet = Color::FromBytes(255, 230, 120);
constexpr float kThrowDuration = 0.55f;

GameState State() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->gameState : GameState::Standby;
}

void SetContactVolume(GameObject& stickman, bool on) {
    if (Collider* volume = stickman.GetComponent<Collider>()) volume->SetEnabled(on);
}

void SetAnimating(GameObject& stickman, bool on) {
    if (Animator* animator = stickman.GetComponentInChildren<Animator>(true)) animator->SetEnabled(on);
}

// At most `maxDegrees` of the way from `from` to `to`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = glm::degrees(glm::angle(glm::inverse(from) * to));
    if (angle <= maxDegrees || angle <= 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

} // namespace

void Gun::Init(const WeaponDef& def) {
    damage = def.damage;
    _fireInterval = def.fireInterval;
    _range = def.range;
    _productRange = _range + 0.03f * static_cast<float>(Prefs::GetInt("RangeIncrementalLevel", 0));
    jumpTime = 0.3f;
    isEmptyFireEnabled = RemoteConfigManager::EmptyFireEnabled();

    Scene& s = scene();
    GameObject& body = s.CreateGameObject("Gun Parts", &transform());
    _gunPartsParent = body.transform();
    slots.clear();
    for (const WeaponSlotDef& slotDef : def.slots) {
        GameObject& marker = s.CreateGameObject("Slot " + std::to_string(slots.size()), &body.transform());
        marker.transform().SetLocalPosition(slotDef.position);
        marker.transform().SetLocalEulerAngles(slotDef.euler);
        slots.push_back({marker.transform(), slotDef.pose});
    }
    GameObject& muzzle = s.CreateGameObject("Firing Point", &body.transform());
    muzzle.transform().SetLocalPosition({0.0f, 0.0f, def.length});
    _firingPoint = muzzle.transform();
    collectedStickmen.reserve(slots.size());

    GameObject& pool = s.CreateGameObject("BulletPool");
    bulletPool.clear();
    bulletPool.reserve(kBulletPoolSize * 2);
    for (int i = 0; i < kBulletPoolSize; ++i) {
        GameObject& bullet = s.CreateGameObject("Bullet", &pool.transform());
        TemplateParts::Add(bullet, "Shell", PrimitiveType::Sphere, Vec3(0.0f), Vec3(0.25f), kBullet);
        bullet.SetActive(false);
        bulletPool.push_back(bullet);
    }
}

void Gun::Awake() {
    if (!weapon.slots.empty()) Init(weapon);
}

Transform* Gun::Slot(int index) const {
    return index >= 0 && index < slotCount() ? slots[static_cast<size_t>(index)].marker.Get() : nullptr;
}

void Gun::Update() { Aim(); }

void Gun::Aim() {
    Transform* muzzle = _firingPoint.Get();
    if (!isArmed || !muzzle) {
        TurnToRest();
        return;
    }
    RaycastHit hit;
    const GameState state = State();
    if (Physics::Raycast(muzzle->position(), Vec3s::forward, hit, _productRange, LayerMask::Layer(Breakable::kLayer),
                         QueryTriggerInteraction::Collide) &&
        state != GameState::Success) {
        if (Transform* body = _gunPartsParent.Get()) body->LookAt(hit.transform().position());
        if (Time::time() - lastFireTime > _fireInterval && !collectedStickmen.empty()) Fire(hit.transform());
        return;
    }
    TurnToRest();
    if (isEmptyFireEnabled && Time::time() - lastFireTime > _fireInterval && !collectedStickmen.empty() &&
        state == GameState::Playing)
        EmptyFire();
}

void Gun::TurnToRest() {
    Transform* body = _gunPartsParent.Get();
    if (!body) return;
    body->SetLocalRotation(RotateTowards(body->localRotation(), kIdentityRotation, 360.0f * Time::deltaTime()));
}

void Gun::Fire(Transform& target) {
    // Read the breakable before the hit: a block broken by this shot is destroyed later.
    if (Breakable* breakable = target.gameObject().GetComponentInParent<Breakable>()) breakable->TakeDamage(damage);
    lastFireTime = Time::time();
    const Vec3 aim = target.position();
    const float flightTime = glm::distance(aim + Vec3(0.0f, 0.0f, -1.2f), transform().position()) * 0.005f * (20.0f / _range);
    Launch(aim + Vec3(0.0f, 1.0f, -1.2f), flightTime, true);
    KnockBack();
}

void Gun::EmptyFire() {
    lastFireTime = Time::time();
    Launch(_firingPoint->position() + Vec3(0.0f, 0.0f, _range), 0.1f, false);
}

void Gun::Launch(const Vec3& end, float flightTime, bool blastOnArrival) {
    GameObject& bullet = TakeBullet();
    Transform& t = bullet.transform();
    t.SetPosition(_firingPoint->position());
    Ref<GameObject> shot = bullet;
    Tweens::Move(t, end, flightTime).OnComplete([shot, blastOnArrival] {
        GameObject* b = shot.Get();
        if (!b) return;
        if (ParticleManager* particles = blastOnArrival ? ParticleManager::Instance() : nullptr)
            particles->Launch(kBulletBlastIndex, b->transform().position(), 1.0f);
        b->SetActive(false);
    });
}

GameObject& Gun::TakeBullet() {
    for (const Ref<GameObject>& pooled : bulletPool) {
        GameObject* bullet = pooled.Get();
        if (bullet && !bullet->activeSelf()) {
            bullet->SetActive(true);
            return *bullet;
        }
    }
    // All in flight: the pool grows by one and keeps it.
    Transform* parent = bulletPool.empty() || !bulletPool.front() ? nullptr : bulletPool.front()->transform().parent();
    GameObject& bullet = scene().CreateGameObject("Bullet", parent);
    TemplateParts::Add(bullet, "Shell", PrimitiveType::Sphere, Vec3(0.0f), Vec3(0.25f), kBullet);
    bulletPool.push_back(bullet);
    return bullet;
}

void Gun::KnockBack() {
    Haptics::Light();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Pop_2", 0.0f, 1.0f, Random::Range(0.9f, 1.1f));
}

void Gun::AddToGun(GameObject& stickman) {
    Haptics::Medium();
    Tweens::Kill(stickman.transform());
    const int n = stickmenCount();
    if (n >= slotCount()) {
        // No bigger weapon to move up to: the stickman is not added.
        scene().Destroy(stickman);
        return;
    }
    const SlotState& slot = slots[static_cast<size_t>(n)];
    Transform& marker = *slot.marker;
    SetAnimating(stickman, false);
    SetContactVolume(stickman, false);
    Transform& t = stickman.transform();
    t.SetParent(marker.parent());
    Tweens::LocalRotate(t, QuatToEuler(marker.localRotation()), jumpTime).SetEase(Ease::Linear);
    // Seated, it takes the weapon's size.
    Tweens::Scale(t, marker.localScale(), jumpTime).SetEase(Ease::Linear);
    Ref<GameObject> seated = stickman;
    Tweens::LocalJump(t, marker.localPosition(), 1.3f, 1, jumpTime).SetEase(Ease::Linear).OnComplete([seated] {
        if (GameObject* s = seated.Get()) Tweens::PunchScale(s->transform(), Vec3(0.2f), 0.4f, 0, 0);
    });
    StickmanFigure::ApplyPose(t, slot.pose);
    collectedStickmen.push_back(stickman);
}

void Gun::LooseStickmen(int count) {
    const int held = stickmenCount();
    if (count <= 0 || held == 0) return;
    // Emptied in the level-end course: the first stickman stays and dances.
    const bool keepDancer = count >= held && State() == GameState::LevelEnd;
    const int removed = keepDancer ? held - 1 : std::min(count, held);
    for (int i = 0; i < removed; ++i) {
        if (GameObject* stickman = collectedStickmen.back().Get()) ThrowOff(*stickman);
        collectedStickmen.pop_back();
    }
    if (keepDancer) {
        if (GameObject* dancer = collectedStickmen.front().Get()) Dance(*dancer);
        collectedStickmen.clear();
        return;
    }
    if (collectedStickmen.empty()) Emptied();
}

void Gun::Dance(GameObject& stickman) {
    SetContactVolume(stickman, false);
    Tweens::Kill(stickman.transform());
    if (Animator* animator = stickman.GetComponentInChildren<Animator>(true)) {
        animator->SetEnabled(true);
        animator->SetTrigger("Dance");
    }
    Transform& t = stickman.transform();
    t.SetParent(nullptr);
    Tweens::Rotate(t, {0.0f, 180.0f, 0.0f}, 0.33f);
    Tweens::MoveY(t, 0.0f, 0.33f);
    if (auto* runner = transform().gameObject().GetComponentInParent<LinearCharacterController>()) runner->Disable();
}

void Gun::Emptied() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameState != GameState::Playing) return;
    if (auto* runner = transform().gameObject().GetComponentInParent<LinearCharacterController>()) runner->Disable();
    // No revive offer yet: the run ends here.
    gm->CheckLevelFailed(1.0f);
}

void Gun::ThrowOff(GameObject& stickman) {
    Transform& t = stickman.transform();
    t.SetParent(nullptr);
    SetContactVolume(stickman, false);
    const Vec3 p = t.position();
    const Vec3 r = Random::insideUnitSphere();
    const Vec3 landing{std::clamp(p.x + 4.0f * r.x, -5.5f, 5.5f), 0.0f, p.z + 4.0f * r.z + 6.0f};
    Tweens::Jump(t, landing, 4.5f, 1, kThrowDuration).SetEase(Ease::Linear);
    Tweens::Rotate(t, Random::insideUnitSphere() * 360.0f, kThrowDuration, RotateMode::AddWorld);
    Tweens::Scale(t, 0.0f, 0.2f).SetDelay(0.5f);
    scene().Destroy(stickman, 0.7f);
}

GameObject* Gun::ConsumeStickmen() {
    if (collectedStickmen.empty()) return nullptr;
    GameObject* stickman = collectedStickmen.back().Get();
    collectedStickmen.pop_back();
    if (!stickman) return nullptr;
    stickman->transform().SetParent(nullptr);
    SetContactVolume(*stickman, false);
    return stickman;
}

} // namespace sf::game
