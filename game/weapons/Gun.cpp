/*
 * Aims a weapon along the runner's heading each frame, shoots when its interval has passed, and
 * moves stickmen in and out of its slots. Update leads through Aim to one of three shots: Fire at
 * an obstacle, FireToLevelEndWall at a block of the end wall, or EmptyFire when the way is clear.
 * Stickmen enter through AddToGun or InitGun, which both seat them, and are thrown off or consumed
 * from the back of the list, so that entry i keeps slot i. A change in their number can make
 * GunManager hand the whole list to another weapon. Init has to find the slots before the first
 * stickman arrives.
 */
#include "game/weapons/Gun.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/IncrementalManager.h"
#include "game/feedback/UICollectable.h"
#include "game/objects/Breakable.h"
#include "game/objects/BreakbableWall.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StickmanDummy.h"
#include "game/player/LinearCharacterController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/IReviveCountdown.h"
#include "game/weapons/Laser.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {

constexpr float kThrowDuration = 0.55f;
constexpr float kBoneTime = 0.3f; // seconds for the bones to take the slot's pose
const Color kDancer{0.0f, 0.66f, 1.0f, 1.0f};

// Without a game manager the state is Standby, in which neither an empty shot nor the end of a run
// can happen.
GameState State() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->gameState : GameState::Standby;
}

// The level-end range upgrade's own level: a key nothing writes would make the upgrade a dud.
float ProductRange(float range) {
    // Level 10 of the upgrade adds 0.3 units. The result lengthens the aim ray; bullet flight
    // times go on using the plain _range.
    return range + 0.03f * static_cast<float>(IncrementalManager::StoredLevel("EndRangeIncrementalLevel"));
}

void SetContactVolume(CollectableStickman& stickman, bool on) {
    if (Collider* volume = stickman.gameObject().GetComponent<Collider>()) volume->SetEnabled(on);
}

void SetAnimating(CollectableStickman& stickman, bool on) {
    if (Animator* animator = stickman.stickmanAnimator.Get()) animator->SetEnabled(on);
}

// At most `maxDegrees` of the way from `from` to `to`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    // The angle of the rotation that leads from one to the other. With 90 degrees to go and 6
    // allowed, the slerp below covers 6 / 90 of the way; a remainder within the limit lands
    // exactly on the goal, which also keeps a zero angle out of the division.
    const float angle = glm::degrees(glm::angle(glm::inverse(from) * to));
    if (angle <= maxDegrees || angle <= 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

// The scene's one pool object, looked up once: a level holds thousands of objects.
GameObject& PoolObject(Scene& s) {
    static Ref<GameObject> cached;
    // The cache is static and outlives a scene, so a pool object belonging to another scene is
    // looked up afresh.
    if (GameObject* pool = cached.Get(); pool && &pool->scene() == &s) return *pool;
    GameObject* pool = s.FindWithTag("BulletPool");
    if (!pool) {
        pool = &s.CreateGameObject("Bullet Pool");
        pool->SetTag("BulletPool");
    }
    cached = *pool;
    return *pool;
}

} // namespace

// [SECTION] set-up

void Gun::Init() {
    stickmanDummies.clear();
    // A slot is prepared when a stickman first takes it.
    for (StickmanDummy* dummy : gameObject().GetComponentsInChildren<StickmanDummy>(true))
        stickmanDummies.push_back(*dummy);
    collectedStickmen.reserve(stickmanDummies.size());
    gameManager = GameManager::Instance();
    _gunManager = GunManager::Instance();
    _laser = gameObject().GetComponentInChildren<Laser>(true);
    // Read again in InitGun, so that an upgrade stored after this point counts once the weapon
    // becomes current.
    _productRange = ProductRange(_range);
    jumpTime = 0.3f;
    isEmptyFireEnabled = RemoteConfigManager::EmptyFireEnabled();
}

// One pool object per scene holds every weapon's bullets; each weapon recycles its own.
void Gun::FillBulletPool() {
    if (!_bulletPrefab.IsValid()) return;
    Scene& s = scene();
    Transform& pool = PoolObject(s).transform();
    bulletPool.reserve(kBulletPoolSize * 2);
    for (int i = 0; i < kBulletPoolSize; ++i) {
        GameObject& bullet = s.Instantiate(_bulletPrefab, &pool);
        // Inactive means free: TakeBullet hands out the first inactive bullet, and a landed shot
        // returns by being switched off.
        bullet.SetActive(false);
        bulletPool.push_back(bullet);
    }
}

StickmanDummy* Gun::Slot(int index) const {
    return index >= 0 && index < slotCount() ? stickmanDummies[static_cast<size_t>(index)].Get() : nullptr;
}

// The most stickmen the whole ladder can hold, not this weapon alone. With 4 slots here and 10 at
// the top, the fifth stickman moves the ladder up instead of becoming a coin.
int Gun::Capacity() const {
    const GunManager* manager = _gunManager.Get();
    return manager ? manager->maxCollectableStickmanCount : slotCount(); // a lone weapon is its own top
}

// [SECTION] aim and fire

void Gun::Update() { Aim(); }

void Gun::Aim() {
    Transform* muzzle = _firingPoint.Get();
    if (!isArmed || !muzzle) {
        TurnToRest();
        return;
    }
    RaycastHit hit;
    // Once the level is a success, a hit no longer counts and the body turns back to rest.
    const GameState state = State();
    // Along the runner's heading: the road's direction, which turns on a curved road.
    if (Physics::Raycast(muzzle->position(), transform().root().forward(), hit, _productRange, _obstacleMask,
                         QueryTriggerInteraction::Collide) &&
        state != GameState::Success) {
        // The body follows the target on every frame of a hit, also between shots and with no
        // stickmen aboard.
        if (Transform* body = _gunPartsParent.Get()) body->LookAt(hit.transform().position());
        // Each kind of shot has to set lastFireTime itself. An override that leaves it alone would
        // shoot again on the next frame, because this test would still pass.
        if (Time::time() - lastFireTime > _fireInterval && !collectedStickmen.empty()) {
            // A block of the level-end wall is not shot: it takes the stickmen thrown at it.
            if (hit.transform().gameObject().GetComponentInParent<BreakbableWall>()) {
                FireToLevelEndWall(hit.transform());
            } else {
                Fire(hit.transform());
                Flash();
            }
        }
        return;
    }
    TurnToRest();
    if (isEmptyFireEnabled && Time::time() - lastFireTime > _fireInterval && !collectedStickmen.empty() &&
        state == GameState::Playing) {
        EmptyFire();
        Flash();
    }
}

void Gun::Flash() {
    if (ParticleSystem* flash = _muzzleFlash.Get()) flash->Emit(flash->main.burstCount);
}

void Gun::TurnToRest() {
    Transform* body = _gunPartsParent.Get();
    if (!body) return;
    // One full turn per second: at 60 frames a second the body comes back by at most 6 degrees a
    // frame.
    body->SetLocalRotation(RotateTowards(body->localRotation(), kIdentityRotation, 360.0f * Time::deltaTime()));
}

// Deals the damage at once and sends the bullet after it for show. The bullet ends 1 unit above
// the target's origin and 1.2 short of it along z, while its time is measured to the point without
// the lift.
void Gun::Fire(Transform& target) {
    if (Breakable* breakable = BreakableOf(target)) breakable->TakeDamage(damage);
    lastFireTime = Time::time();
    const Vec3 aim = target.position();
    ShootBullet(aim + Vec3(0.0f, 1.0f, -1.2f), FlightTime(aim + Vec3(0.0f, 0.0f, -1.2f), 0.005f), true);
    KnockBack();
}

// Read before the hit: a block broken by this shot is destroyed only later.
Breakable* Gun::BreakableOf(Transform& target) { return target.gameObject().GetComponentInParent<Breakable>(); }

Vec3 Gun::MuzzlePosition() const {
    const Transform* muzzle = _firingPoint.Get();
    return muzzle ? muzzle->position() : transform().position();
}

// A longer range makes faster bullets. At distance 15 with factor 0.005, a _range of 15 gives 15 x
// 0.005 x 1.33 = 0.1 s and a _range of 30 gives 0.05 s. _range must not be zero.
float Gun::FlightTime(const Vec3& point, float factor) const {
    return glm::distance(point, transform().position()) * factor * (20.0f / _range);
}

void Gun::ShootBullet(const Vec3& end, float seconds, bool impact) {
    GameObject& bullet = TakeBullet();
    Transform& t = bullet.transform();
    t.SetPosition(MuzzlePosition());
    // The tween may outlive the bullet, so the callback holds a Ref and checks it instead of
    // keeping the reference.
    Ref<GameObject> shot = bullet;
    // Copied now, so that the callback needs nothing from the weapon, which may be replaced before
    // the bullet arrives. Minus one means no effect.
    const int blast = impact ? bulletBlastIndex : -1;
    Tweens::Move(t, end, seconds).OnComplete([shot, blast] {
        GameObject* b = shot.Get();
        if (!b) return;
        if (ParticleManager* particles = ParticleManager::Instance(); particles && blast >= 0)
            particles->Launch(blast, b->transform().position(), 1.0f);
        b->SetActive(false);
    });
}

// The bullet of an empty shot is made for this shot and destroyed one second after its flight,
// outside the pool. Aim has checked the muzzle before calling, and this method relies on that.
void Gun::EmptyFire() {
    lastFireTime = Time::time();
    if (_bulletPrefab.IsValid()) {
        Scene& s = scene();
        GameObject& bullet = s.Instantiate(_bulletPrefab, _firingPoint->position(), kIdentityRotation);
        Ref<GameObject> shot = bullet;
        // The range cancels out of the duration: _range x 0.005 x 20 / _range is 0.1 s for every
        // weapon.
        Tweens::Move(bullet.transform(), _firingPoint->position() + Vec3(0.0f, 0.0f, _range), _range * 0.005f * (20.0f / _range))
            .OnComplete([shot, &s] {
                if (GameObject* b = shot.Get()) s.Destroy(*b, 1.0f);
            });
    }
    KnockBackWithNoHaptic();
}

// The wall loses 1 per stickman whatever the weapon's damage is. The throw uses factor 0.01, twice
// a bullet's time: 15 units at _range 15 take 0.2 s.
void Gun::FireToLevelEndWall(Transform& target) {
    if (BreakbableWall* wall = target.gameObject().GetComponentInParent<BreakbableWall>()) wall->TakeDamage(1);
    lastFireTime = Time::time();
    // This can step the ladder down and leave another weapon current. The stickman is already off
    // the list and out of the hierarchy by then, so its flight goes on undisturbed.
    if (CollectableStickman* stickman = ConsumeStickmen()) {
        Transform& t = stickman->transform();
        Tweens::Scale(t, t.localScale() * 2.0f, 0.15f);
        t.SetPosition(_firingPoint ? _firingPoint->position() : transform().position());
        const Vec3 aim = target.position();
        const float flightTime = glm::distance(aim + Vec3(0.0f, 0.0f, -1.2f), transform().position()) * 0.01f * (20.0f / _range);
        Ref<GameObject> thrown = stickman->gameObject();
        Scene& s = scene();
        Tweens::Move(t, aim + Vec3(0.0f, 1.0f, -1.2f), flightTime).SetEase(Ease::Linear).OnComplete([thrown, &s] {
            if (GameObject* o = thrown.Get()) s.Destroy(*o);
        });
    }
    KnockBack();
}

GameObject& Gun::TakeBullet() {
    // Made at the first shot: most weapons of a level's ladder never fire.
    if (bulletPool.empty()) FillBulletPool();
    // A linear search for a free bullet. It is activated before it is returned, otherwise the next
    // call would hand out the same one.
    for (const Ref<GameObject>& pooled : bulletPool) {
        GameObject* bullet = pooled.Get();
        if (bullet && !bullet->activeSelf()) {
            bullet->SetActive(true);
            return *bullet;
        }
    }
    // All in flight: the pool grows by one and keeps it.
    GameObject& bullet = scene().Instantiate(_bulletPrefab, &PoolObject(scene()).transform());
    bulletPool.push_back(bullet);
    return bullet;
}

void Gun::KnockBack() {
    Haptics::Light();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundRole::Shot, "Pop_2", 0.0f, 1.0f, Random::Range(0.9f, 1.1f));
}

// The plain gun has no recoil on an empty shot; weapon kinds with moving parts override this.
void Gun::KnockBackWithNoHaptic() {}

// [SECTION] stickmen in

void Gun::AddToGun(CollectableStickman& stickman) {
    Haptics::Medium();
    // Tweens left over from the road would pull against the ones Seat starts on the same
    // transform.
    Tweens::Kill(stickman.transform());
    // Seated, it is part of the weapon: the runner's touch must not collect it again.
    SetContactVolume(stickman, false);
    // Taken before the stickman is added, so it is also the index of the next free slot. With 4
    // slots and a ladder capacity of 10, n = 3 takes the last slot, n = 4 moves the ladder up, and
    // on the top weapon n = 10 makes a coin.
    const int n = stickmenCount();
    if (n >= Capacity()) {
        TurnIntoCoin(stickman);
        return;
    }
    if (n < slotCount()) {
        Seat(stickman, *stickmanDummies[static_cast<size_t>(n)], true);
        collectedStickmen.push_back(stickman);
        ShowCountOnStrip();
        // The laser is opened from the second stickman on, and on the current weapon, which need
        // not be this one.
        if (stickmenCount() > 1)
            if (Gun* current = GunManager::CurrentGun(); current && current->_laser) current->_laser->OpenLaser();
        return;
    }
    SetAnimating(stickman, false);
    // The manager empties this weapon's list and may switch the weapon off, so nothing that relies
    // on its stickmen may follow this call.
    if (GunManager* manager = _gunManager.Get()) manager->AdvanceToNextGun(stickman);
}

void Gun::InitGun(std::vector<Ref<CollectableStickman>> previousCollectedStickman) {
    collectedStickmen = std::move(previousCollectedStickman);
    collectedStickmen.reserve(stickmanDummies.size());
    // Cleared when a move started by Seat ends. Until then a weapon kind can hold back its kick,
    // as the grenade launcher does.
    _isAssembling = true;
    // The ladder never hands over more than fit; a ladder whose slot counts fall would, and the
    // stickmen without a slot become coins rather than float unseated.
    while (stickmenCount() > slotCount()) {
        if (CollectableStickman* surplus = collectedStickmen.back().Get()) TurnIntoCoin(*surplus);
        collectedStickmen.pop_back();
    }
    for (size_t i = 0; i < collectedStickmen.size(); ++i)
        if (CollectableStickman* stickman = collectedStickmen[i].Get()) Seat(*stickman, *stickmanDummies[i], false);
    _productRange = ProductRange(_range);
    // GunManager sets its current gun before it calls this; in the other order the laser would
    // stay closed.
    if (GunManager::CurrentGun() == this)
        if (Laser* laser = _laser.Get()) {
            laser->Init();
            laser->OpenLaser();
        }
}

// Takes the slot's place, pose and material: a jump arc ending in a punch for a stickman from
// the road, a straight move for one changing weapons.
void Gun::Seat(CollectableStickman& stickman, StickmanDummy& slot, bool jump) {
    // Slots are prepared on first use, and the pose, material and bones read below depend on it.
    if (!slot.ready()) slot.Init();
    SetAnimating(stickman, false);
    if (SkinnedMeshRenderer* body = stickman.stickmanRenderer.Get())
        if (const SkinnedMeshRenderer* look = slot.meshRenderer.Get()) body->SetSharedMaterial(look->sharedMaterial());
    if (Transform* model = stickman.stickmanModel.Get())
        if (const Transform* pose = slot.stickmanModel.Get()) {
            Tweens::LocalMove(*model, pose->localPosition(), jumpTime);
            Tweens::LocalRotate(*model, QuatToEuler(pose->localRotation()), jumpTime);
            Tweens::Scale(*model, pose->localScale(), jumpTime); // stickmen of any size sit alike
        }
    Transform& t = stickman.transform();
    const Transform& marker = slot.transform();
    // Reparenting comes first: the marker's position, rotation and scale are local to this parent,
    // and the tweens below aim at them as local values.
    t.SetParent(marker.parent());
    Tweens::LocalRotate(t, QuatToEuler(marker.localRotation()), jumpTime).SetEase(Ease::Linear);
    Tweens::Scale(t, marker.localScale(), jumpTime).SetEase(Ease::Linear); // seated, it takes the weapon's size
    if (jump) {
        Ref<Transform> seated = t;
        Tweens::LocalJump(t, marker.localPosition(), 1.3f, 1, jumpTime).SetEase(Ease::Linear).OnComplete([seated] {
            if (Transform* s = seated.Get()) Tweens::PunchScale(*s, Vec3(0.2f), 0.4f, 0, 0);
        });
    } else {
        Ref<Gun> self = *this;
        Tweens::LocalMove(t, marker.localPosition(), jumpTime).SetEase(Ease::Linear).OnComplete([self] {
            if (Gun* gun = self.Get()) gun->_isAssembling = false;
        });
    }
    // The two rigs are paired by index. If one has fewer parts, the surplus parts of the other are
    // left as they are.
    const size_t bones = std::min(stickman.rigParts.size(), slot.rigParts.size());
    // Bone positions take kBoneTime after a jump and follow the weapon's jumpTime on a change of
    // weapon; bone rotations take kBoneTime in both cases.
    const float boneMoveTime = jump ? kBoneTime : jumpTime;
    for (size_t k = 0; k < bones; ++k) {
        Transform* bone = stickman.rigParts[k].Get();
        const Transform* target = slot.rigParts[k].Get();
        if (!bone || !target) continue;
        Tweens::LocalMove(*bone, target->localPosition(), boneMoveTime);
        Tweens::LocalRotate(*bone, QuatToEuler(target->localRotation()), kBoneTime);
    }
}

void Gun::TurnIntoCoin(CollectableStickman& stickman) {
    // The position is read before the stickman is destroyed, and the coin starts from there.
    if (UICollectable* counter = UICollectable::Instance()) counter->Launch(stickman.transform().position(), 1);
    scene().Destroy(stickman.gameObject());
}

// [SECTION] stickmen out

void Gun::LooseStickmen(int stickmenCount) {
    if (stickmenCount <= 0) return; // nothing knocked off
    // The parameter hides the method of the same name, hence the explicit this.
    const int held = this->stickmenCount();
    const GameState state = State();
    // Losing as many as are held, or more, ends the run. With 5 held and 8 asked for, Playing
    // removes all 5, while LevelEnd removes 4 and keeps the first to dance. With 2 asked for, two
    // go and the run continues.
    const bool endsRun = stickmenCount >= held && (state == GameState::Playing || state == GameState::LevelEnd);
    const bool keepDancer = endsRun && held > 0 && state == GameState::LevelEnd;
    const int removed = keepDancer ? held - 1 : std::min(stickmenCount, held);
    if (AudioManager* audio = removed > 0 ? AudioManager::Instance() : nullptr) audio->Play(SoundCue::StickmenLost);
    // Taken from the back, so the ones that stay keep slots 0 upward without a gap.
    for (int i = 0; i < removed; ++i) {
        if (CollectableStickman* stickman = collectedStickmen.back().Get()) ThrowOff(*stickman);
        collectedStickmen.pop_back();
    }
    if (keepDancer) {
        if (CollectableStickman* dancer = collectedStickmen.front().Get()) Dance(*dancer);
        // The dancer has left the weapon, so it must leave the list too, or it would still count
        // as ammunition.
        collectedStickmen.clear();
        if (CameraManager* cameras = CameraManager::Instance())
            cameras->ActivateVirtualCamera(CameraManager::kLevelEndCamera, 0.0f);
    }
    if (endsRun) {
        StopRunner();
        if (Laser* laser = _laser.Get()) laser->gameObject().SetActive(false);
        OfferRevive();
    }
    ShowCountOnStrip();
    // Comes last because a step down moves this weapon's list to another gun. It is skipped after
    // the dance, so the weapon stays the one the run ended with.
    if (!keepDancer) StepDownIfShort();
}

// Afterwards the stickman belongs to the caller, who has to destroy it. An entry whose stickman is
// already gone is still removed, and null is returned for it.
CollectableStickman* Gun::ConsumeStickmen() {
    if (collectedStickmen.empty()) return nullptr;
    CollectableStickman* stickman = collectedStickmen.back().Get();
    collectedStickmen.pop_back();
    if (stickman) {
        stickman->transform().SetParent(nullptr);
        SetContactVolume(*stickman, false);
    }
    ShowCountOnStrip();
    StepDownIfShort();
    return stickman;
}

void Gun::StepDownIfShort() {
    if (stickmenCount() >= minStickmenCount) return;
    if (GunManager* manager = _gunManager.Get()) manager->DecereaseToPreviousGun();
}

// Shows this weapon's own count, so callers use it before a ladder step; after one, GunManager
// reports the new weapon's count.
void Gun::ShowCountOnStrip() const {
    if (GunProgressionSlide* strip = GunProgressionSlide::Instance()) strip->UpdateProgress(stickmenCount());
}

void Gun::OfferRevive() {
    if (IReviveCountdown* revive = SceneManager::Find<IReviveCountdown>()) {
        revive->StartCountDown();
        return;
    }
    // A scene without the revive offer ends the level at once (a success inside the level end).
    if (GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance()) gm->CheckLevelFailed(0.0f);
}

void Gun::StopRunner() {
    if (LinearCharacterController* runner = LinearCharacterController::Instance()) runner->Disable();
}

void Gun::Dance(CollectableStickman& stickman) {
    SetContactVolume(stickman, false);
    if (Animator* animator = stickman.stickmanAnimator.Get()) {
        // Seat switched the animator off, so it has to run again before the trigger can have an
        // effect.
        animator->SetEnabled(true);
        animator->SetTrigger("Dance");
    }
    Transform& t = stickman.transform();
    Tweens::Kill(t);
    t.SetParent(nullptr);
    Tweens::Rotate(t, {0.0f, 180.0f, 0.0f}, 0.33f);
    // Seat had shifted the model to the slot's pose; this brings it back over its root, which
    // sinks to height 0 below.
    if (Transform* model = stickman.stickmanModel.Get()) Tweens::LocalMove(*model, Vec3(0.0f), 0.2f);
    if (SkinnedMeshRenderer* body = stickman.stickmanRenderer.Get()) body->material().color = kDancer;
    Tweens::MoveY(t, 0.0f, 0.33f);
}

void Gun::ThrowOff(CollectableStickman& stickman) {
    Transform& t = stickman.transform();
    t.SetParent(nullptr);
    SetContactVolume(stickman, false);
    const Vec3 p = t.position();
    const Vec3 r = Random::insideUnitSphere();
    // The random part is at most 4 units a side, so the landing lies 2 to 10 units further along
    // z. Sideways it is held to the road: from x = 4 with r.x = 0.5 the sum is 6, clamped to 5.5.
    const Vec3 landing{std::clamp(p.x + 4.0f * r.x, -5.5f, 5.5f), 0.0f, p.z + 4.0f * r.z + 6.0f};
    Tweens::Jump(t, landing, 4.5f, 1, kThrowDuration).SetEase(Ease::Linear);
    Tweens::Rotate(t, Random::insideUnitSphere() * 360.0f, kThrowDuration, RotateMode::AddWorld);
    // The jump lands at 0.55 s, the shrinking runs from 0.5 to 0.7 s, and the object is destroyed
    // at 0.7 s, when nothing of it can be seen.
    Tweens::Scale(t, 0.0f, 0.2f).SetDelay(0.5f);
    scene().Destroy(stickman.gameObject(), 0.7f);
}

} // namespace sf::game
