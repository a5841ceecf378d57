/*
 * Drives the runner by setting the speed, direction and enabled state of a SplineFollower, and
 * steers the character sideways inside the rig. movementSpeed is the speed to run at, while
 * followSpeed is what the rig does now, so a stop can leave the first untouched. A bounce borrows
 * both, reverses or keeps the direction and moves playerHeight up and down with two chained
 * tweens, the second of which restores the run. Steering, bounds and hop meet in HandleMovement,
 * which moves the character toward the resulting point.
 */
#include "game/player/PathFollowCharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/player/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace sf::game {
namespace {

// Clamps into [low, high] without assuming low <= high: reversed bounds pin to `high`.
float ClampInto(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

} // namespace

void PathFollowCharacterController::Init() {
    // Found first, because the speed and enabled calls below do nothing without a follower.
    splineFollower = GetComponent<SplineFollower>();
    mouseStartPos = 0.5f;
    // The follow speed keeps the own value until the next StartMovement, whatever the shared settings say.
    SetMovementSpeed(movementSpeed);
    LinearCharacterController::Init();
    // Brings the follower in line with a controller that is built disabled, which would otherwise
    // leave the rig running before the level starts.
    SetFollowing(enabled());
}

// A pointer held at this moment steers even if it was being ignored. With stopMovementOnRelease
// the rig has to be started here, since no new press will do it.
void PathFollowCharacterController::ActivateController() {
    const PointerInput pointer = PointerInput::Read();
    if (!pointer.held) return;
    ignoredPointer = -1;
    if (stopMovementOnRelease) StartMovement();
    BeginPointerDrag(pointer.x);
}

void PathFollowCharacterController::Enable() {
    // The base puts the recorded speed back into movementSpeed, which Disable had set to 0, and
    // the next line passes it to the follower. During a bounce the recorded speed waits for the
    // landing and the follower keeps the bounce's speed.
    LinearCharacterController::Enable();
    SetMovementSpeed(movementSpeed);
}

void PathFollowCharacterController::StopMovement() {
    // movementSpeed stays as it is, so StartMovement has a speed to return to.
    SetMovementSpeed(0.0f);
}

void PathFollowCharacterController::StartMovement() {
    SetMovementSpeed(movementSpeed);
}

void PathFollowCharacterController::SetMovementSpeed(float speed) {
    if (SplineFollower* follower = splineFollower.Get()) follower->followSpeed = speed;
}

void PathFollowCharacterController::MultiplyMovementSpeed(float factor) {
    LinearCharacterController::MultiplyMovementSpeed(factor);
    if (isBouncingBack) return; // the hop keeps its own speed; the landing takes the new one
    // Scaled rather than copied from movementSpeed: a stopped rig stays at 0 and picks up the new
    // speed at the next StartMovement.
    if (SplineFollower* follower = splineFollower.Get()) follower->followSpeed *= factor;
}

void PathFollowCharacterController::PullBack(float length, float time) {
    const SplineFollower* follower = splineFollower.Get();
    if (!follower) return;
    // The goal is fixed at the call, so from distance 40 a length of 10 leads to 30. The follower
    // is looked up at each step because it may go away while the tween runs.
    Tweens::To(
        *this, [this] { return splineFollower.Get() ? splineFollower.Get()->distance() : 0.0f; },
        [this](float d) {
            if (SplineFollower* f = splineFollower.Get()) f->SetDistance(d);
        },
        follower->distance() - length, time);
}

void PathFollowCharacterController::OnEnable() {
    SetFollowing(true);
}

void PathFollowCharacterController::OnDisable() {
    SetFollowing(false);
}

void PathFollowCharacterController::SetFollowing(bool on) {
    if (SplineFollower* follower = splineFollower.Get()) follower->SetEnabled(on);
}

void PathFollowCharacterController::BounceBack(float bounceLenght, float bounceHeight, float bounceTime) {
    if (isBouncingBack) return;
    // Kept now, because the way up overwrites playerHeight.
    const float heightBefore = playerHeight;
    // Must come before movementSpeed takes the bounce's own speed below. Changes made through
    // SetRunSpeed while the bounce runs replace this value.
    speedAfterBounce = movementSpeed;
    isBouncingBack = true;
    // A negative length (a jump ramp's) throws the rig forward: the follower runs at a speed, never below 0.
    if (SplineFollower* follower = splineFollower.Get())
        follower->direction = bounceLenght >= 0.0f ? FollowDirection::Backward : FollowDirection::Forward;
    // A zero time runs the whole length in the one frame the hop lasts.
    movementSpeed = std::abs(bounceLenght) / std::max(bounceTime, Time::deltaTime());
    SetMovementSpeed(movementSpeed);
    const float half = bounceTime * 0.5f;
    // The tweens move only the height aimed for. The character follows within maxHorizontalSpeed,
    // so a high, quick hop may not reach its peak.
    auto getHeight = [this] { return playerHeight; };
    auto setHeight = [this](float h) { playerHeight = h; };
    hopUp = Tweens::To(*this, getHeight, setHeight, bounceHeight, half)
                .SetEase(Ease::OutSine)
                .OnComplete([this, getHeight, setHeight, heightBefore, half] {
                    // Started from the end of the rise, so the fall begins at bounceHeight and the
                    // two never write the height at once.
                    hopDown = Tweens::To(*this, getHeight, setHeight, heightBefore, half)
                                  .SetEase(Ease::InSine)
                                  .OnComplete([this] {
                                      if (SplineFollower* follower = splineFollower.Get())
                                          follower->direction = FollowDirection::Forward;
                                      // Cleared as the landing speed is handed over. From here
                                      // speed changes act at once and a new bounce is accepted.
                                      isBouncingBack = false;
                                      movementSpeed = speedAfterBounce;
                                      SetMovementSpeed(movementSpeed);
                                  });
                });
}

void PathFollowCharacterController::ChangeBounds(Vec2 boundsNew, float changeTime) {
    boundsChange.Kill(); // a new change takes over rather than racing the old one to its end
    boundsChange = Tweens::To(
        *this, [this] { return bounds; }, [this](Vec2 b) { bounds = b; }, boundsNew, changeTime);
}

void PathFollowCharacterController::ChangeFollowPath(std::shared_ptr<const Spline> newPath) {
    // The name is read before newPath is moved into the follower below. A null path is logged as
    // unnamed too.
    const std::string name = newPath && !newPath->name().empty() ? newPath->name() : "an unnamed path";
    Log::Info("path: following " + name);
    if (SplineFollower* follower = splineFollower.Get()) follower->SetSpline(std::move(newPath), 0.0f);
    // Put on the new path's start, the character did not run there through what lies between.
    if (Transform* character = player.Get())
        if (Rigidbody* body = character->gameObject().GetComponent<Rigidbody>()) body->Teleported();
}

// The yaw needs the x that this frame's movement produced, so the order matters.
void PathFollowCharacterController::Update() {
    HandleMovement();
    if (rotateOnMovement) HandlePathRotation();
}

void PathFollowCharacterController::HandleMovement() {
    const PointerInput pointer = PointerInput::Read();
    // The UI test happens only at the press, so a drag that later passes over the UI keeps
    // steering.
    if (pointer.down) {
        if (ui::EventSystem::IsPointerOverUI(pointer.fingerId)) {
            ignoredPointer = pointer.fingerId;
        } else {
            ignoredPointer = -1;
            if (stopMovementOnRelease) StartMovement();
            BeginPointerDrag(pointer.x);
        }
    }
    const bool steering = pointer.held && pointer.fingerId != ignoredPointer;
    if (Transform* character = player.Get()) {
        if (steering) mouseCurrentPos = pointer.x;
        // Released, the character stays where it is, but bounds that narrowed pull it in.
        const float wanted =
            steering ? xOffset + playerCurrentPos + (mouseCurrentPos - mouseStartPos) * dragMultiplier
                     : character->localPosition().x;
        // At x 2 with bounds narrowed to -1 and 1, a released character heads for 1.
        const float target = ClampInto(wanted, bounds.x, bounds.y);
        character->SetLocalPosition(MoveTowards(character->localPosition(), {target, playerHeight, 0.0f},
                                                maxHorizontalSpeed * Time::deltaTime()));
    }
    // Handled after steering, so the ignored mark still holds in the frame the pointer lifts. The
    // mark is cleared last because the stop above it depends on it: lifting an ignored pointer
    // doesn't stop the run.
    if (pointer.up) {
        if (pointer.fingerId != ignoredPointer && stopMovementOnRelease) StopMovement();
        if (pointer.fingerId == ignoredPointer) ignoredPointer = -1;
    }
}

// Travel starts at zero from the character's present x, so a new press doesn't carry over the last
// drag.
void PathFollowCharacterController::BeginPointerDrag(float pointerX) {
    playerCurrentPos = GetXPos();
    mouseStartPos = pointerX;
    mouseCurrentPos = pointerX;
}

void PathFollowCharacterController::HandlePathRotation() {
    Transform* model = playerModel.Get();
    if (!model) return;
    const float x = GetXPos();
    // A move of -0.1 in a 0.02 s frame at gain 3000 asks for -6 degrees.
    const float yaw = ClampInto((x - previousXPos) * rotationAmount * Time::deltaTime(), rotationBounds.x,
                                rotationBounds.y);
    const Vec3 current = QuatToEuler(model->localRotation()); // pitch and roll stay as they are
    model->SetLocalRotation(RotateTowards(model->localRotation(), EulerToQuat({current.x, yaw, current.z}),
                                          maxRotationDelta * Time::deltaTime()));
    previousXPos = x;
}

} // namespace sf::game
