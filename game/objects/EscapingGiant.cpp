/*
 * Runs a giant that shrinks, flees and drops stickmen as its health falls. Init records the full
 * health and stickman count, and TakeDamage measures against them to drive Shrink, Escape, Die and
 * the release. The flash, the resize and the run are tweened on three different targets (the
 * component, the model and the object's transform), so stopping one leaves the others going. Apart
 * from the hits, LateUpdate fades the body while it blocks the view.
 */
#include "game/objects/EscapingGiant.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/objects/CollectableStickman.h"
#include "game/player/Player.h"

namespace sf::game {
namespace {

const Color kDeadColor{0.4f, 0.4f, 0.4f, 1.0f};
constexpr float kRoadHalfWidth = 5.5f;

} // namespace

// Must run before the first hit: while startHealth is 0 the giant neither flees nor releases
// stickmen, and a hit shrinks it straight to its smallest size.
void EscapingGiant::Init() {
    if (Transform* model = breakableObstacleModel.Get()) model->SetLocalScale(Vec3(giantSize));
    ShowHealth();
    if (_startColor.a > 0.0f) SetBodyColor(_startColor);
    if (const SkinnedMeshRenderer* body = giantRenderer.Get()) _startColor = body->sharedMaterial()->color;
    startHealth = health;
    startStickmanCount = rewardStickmanAmount;
}

void EscapingGiant::TakeDamage(int amount) {
    if (IsBroken() || dead) return;
    Flash();
    health -= amount;
    ShowHealth();
    Shrink();
    // From 100 hit points the run starts at 70, not at 71. One hit that takes all the health
    // starts it too, and Die then stops the move.
    if (!isMoving && startHealth > 0 && static_cast<float>(health) / static_cast<float>(startHealth) <= kEscapeAt) Escape();
    if (health <= 0) Die();
    // Comes after Die on purpose: at zero health the stickmen still held are due, and no later hit
    // would release them.
    HandleStickmanSpawn();
}

// White at once, back to its colour over 0.2 s; a new hit restarts only this giant's flash.
void EscapingGiant::Flash() {
    Tweens::Kill(*this);
    SetBodyColor(Colors::white);
    Tweens::Value(scene(), 0.0f, 1.0f, kFlashSeconds, [this](float t) { SetBodyColor(Color::Lerp(Colors::white, _startColor, t)); })
        .SetTarget(*this);
}

void EscapingGiant::Shrink() {
    Transform* model = breakableObstacleModel.Get();
    if (!model) return;
    Tweens::Kill(*model);
    // Clamped because the last hit can take health below 0. A giant of size 4 at half health
    // shrinks to 3, halfway between 2 and 4.
    const float left = startHealth > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(startHealth), 0.0f, 1.0f) : 0.0f;
    Tweens::Scale(*model, std::lerp(kSmallestSize, giantSize, left), 0.2f);
}

void EscapingGiant::Escape() {
    isMoving = true;
    if (Transform* body = giantTransform.Get()) Tweens::LocalRotate(*body, {0.0f, 180.0f, 0.0f}, 0.2f);
    Trigger("Run");
    // The run lasts 4 s and the giant may be destroyed meanwhile, so the callback holds a Ref and
    // checks it.
    Ref<EscapingGiant> self = *this;
    Tweens::MoveZ(transform(), transform().position().z + kEscapeDistance, kEscapeSeconds)
        .SetDelay(0.1f)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            EscapingGiant* giant = self.Get();
            if (!giant) return;
            if (Transform* body = giant->giantTransform.Get()) Tweens::LocalRotate(*body, Vec3(0.0f), 0.2f);
            giant->Trigger("Idle");
        });
}

// Both old tweens are killed before the new ones start: a running flash would paint over the dead
// colour, and a later kill on the transform would stop the hop and the sinking. The sinking ends
// at 1.3 + 0.7 = 2.0 s, just as the object is destroyed.
void EscapingGiant::Die() {
    dead = true;
    HideHealth();
    Tweens::Kill(transform()); // the escape stops where it is
    Tweens::Kill(*this);
    SetBodyColor(kDeadColor);
    Trigger("Die");
    DisableCollider();
    const float y = transform().position().y;
    Tweens::MoveY(transform(), y + 0.4f, 0.1f);
    Tweens::MoveY(transform(), y - 1.0f, 0.7f).SetDelay(1.3f);
    OnDestroyed();
    scene().Destroy(gameObject(), 2.0f);
    StopDamageRoutines();
}

// Releases stickmen while the fraction still held is at least the fraction of health left. With 10
// stickmen and 75 of 100 hit points, 1.0, 0.9 and 0.8 pass and 0.7 does not, so three leave and 7
// remain. The count falls even without a template, so the loop ends.
void EscapingGiant::HandleStickmanSpawn() {
    if (startStickmanCount <= 0 || startHealth <= 0) return;
    const float healthLeft = static_cast<float>(health) / static_cast<float>(startHealth);
    while (rewardStickmanAmount > 0 &&
           static_cast<float>(rewardStickmanAmount) / static_cast<float>(startStickmanCount) >= healthLeft) {
        if (collectableStickman.IsValid()) {
            const Vec3 at = transform().position();
            GameObject& o = scene().Instantiate(collectableStickman, at + Vec3(0.0f, 1.0f, 0.0f), kIdentityRotation);
            const Vec3 u = Random::insideUnitSphere();
            // Released stickmen land on the road, wherever the giant stands.
            const Vec3 landing{std::clamp(at.x + 2.0f * u.x, -kRoadHalfWidth, kRoadHalfWidth), at.y, at.z + 2.0f * u.z};
            Tweens::Jump(o.transform(), landing, 5.0f, 1, 0.6f).SetEase(Ease::Linear);
            if (CollectableStickman* stickman = o.GetComponent<CollectableStickman>()) stickman->Init();
        }
        --rewardStickmanAmount;
    }
}

void EscapingGiant::ApplyFire() {
    // Read before the base call, so that a repeated call does not paint the body red again.
    const bool first = !isBurning;
    Breakable::ApplyFire();
    if (first) SetBodyColor(Colors::red);
}

void EscapingGiant::LateUpdate() {
    const float target = BlocksView() ? kFadedAlpha : 1.0f;
    if (alpha == target) return;
    // The step covers the 0.75 between solid and faded in 0.15 s, which is 5 per second, whatever
    // the frame rate.
    alpha = MoveTowards(alpha, target, (1.0f - kFadedAlpha) * Time::deltaTime() / kFadeSeconds);
    SkinnedMeshRenderer* body = giantRenderer.Get();
    if (!body) return;
    Material& material = body->material();
    material.color.a = alpha;
    material.blend = alpha < 1.0f ? BlendMode::Transparent : BlendMode::Opaque;
}

// Tests the body's world bounds, not its exact shape, against two lines from the camera. Without a
// body or a camera it answers false, so the giant turns solid.
bool EscapingGiant::BlocksView() const {
    const SkinnedMeshRenderer* body = giantRenderer.Get();
    const Camera* camera = Camera::main();
    if (!body || !camera) return false;
    const Bounds extent = body->worldBounds();
    const Vec3 eye = camera->transform().position();
    if (const Player* runner = Player::Instance(); runner && extent.IntersectsSegment(eye, runner->transform().position()))
        return true;
    const VirtualCamera* live = VirtualCamera::FindLive();
    return live && extent.IntersectsSegment(eye, live->AimPoint());
}

void EscapingGiant::SetBodyColor(const Color& color) {
    // The current fade replaces the colour's own alpha, so a flash during a fade does not make the
    // body solid again.
    if (SkinnedMeshRenderer* body = giantRenderer.Get()) body->material().color = {color.r, color.g, color.b, alpha};
}

void EscapingGiant::Trigger(const char* name) {
    if (Animator* animator = giantAnimator.Get()) animator->SetTrigger(name);
}

} // namespace sf::game
