/*
 * Keeps the scene's virtual cameras in a list, switches between them by index and moves their
 * settings with tweens. Init fills the list from the children of virtualCamerasParent;
 * GetActiveVirtualCamera and TranslateCameraForCreative fill it on demand, while switching and
 * SetFar work on the list as it stands. Shakes and offset moves apply to the recorded active
 * camera, which SwitchRoutine changes.
 */
#include "game/core/CameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace sf::game {

// Rebuilds the list from scratch, so running it again also resets the active camera to the first
// one.
void CameraManager::Init() {
    vcams.clear();
    if (Transform* parent = virtualCamerasParent.Get()) {
        for (VirtualCamera* camera : parent->gameObject().GetComponentsInChildren<VirtualCamera>(true))
            vcams.emplace_back(camera);
    }
    // Only the record is set; no camera is switched on here, so the first child is taken to be the
    // live one.
    activeVirtualCam = vcams.empty() ? Ref<VirtualCamera>() : vcams.front();
}

// Null when the scene has no cameras or the active one is gone, so callers must check.
VirtualCamera* CameraManager::GetActiveVirtualCamera() {
    if (vcams.empty()) Init();
    return activeVirtualCam.Get();
}

void CameraManager::ActivateVirtualCamera(int index, float delay) {
    StartRoutine(SwitchRoutine(index, delay));
}

// The index is checked after the wait, against the list as it is then, so a camera added during
// the delay can be chosen. Three cameras accept 0 to 2.
Routine CameraManager::SwitchRoutine(int index, float delay) {
    co_await Wait{delay};
    const int count = static_cast<int>(vcams.size());
    if (index < 0 || index >= count) {
        Log::Error("There are " + std::to_string(count) +
                   " virtualcam(s) in the scene. The index you gave (" + std::to_string(index) +
                   ") is not valid! Please give an index between 0-" + std::to_string(count - 1));
        co_return;
    }
    // All go off before the chosen one goes on, which leaves a single listed camera active
    // whichever was live before.
    for (const Ref<VirtualCamera>& camera : vcams)
        if (VirtualCamera* c = camera.Get()) c->gameObject().SetActive(false);
    VirtualCamera* next = vcams[static_cast<size_t>(index)].Get();
    if (!next) co_return;
    next->gameObject().SetActive(true);
    activeVirtualCam = *next;
}

// The gain falls from `amount` to 0. The live camera is looked up at every step, so a shake
// carries over to the new camera after a switch.
void CameraManager::ShakeCamera(float duration, float amount) {
    Tweens::Value(scene(), amount, 0.0f, duration, [this](float gain) {
        if (VirtualCamera* live = GetActiveVirtualCamera()) live->noise.amplitudeGain = gain;
    }).SetTarget(*this);
}

// The camera is picked once, at the start: the move finishes on it even if another becomes active
// meanwhile. It is also the tween's target, since the lambdas hold its pointer.
void CameraManager::TranslateCameraBodyFollowOffset(const Vec3& targetOffset, float duration) {
    VirtualCamera* live = GetActiveVirtualCamera();
    if (!live) return;
    Tweens::To(
        *live, [live] { return live->followOffset; }, [live](Vec3 v) { live->followOffset = v; },
        targetOffset, duration);
}

void CameraManager::TranslateCameraLookFollowOffset(const Vec3& targetOffset, float duration) {
    VirtualCamera* live = GetActiveVirtualCamera();
    if (!live) return;
    Tweens::To(
        *live, [live] { return live->aimOffset; }, [live](Vec3 v) { live->aimOffset = v; }, targetOffset,
        duration);
}

// Two separate tweens of equal length, started together so that the body and the aim arrive at the
// same time.
void CameraManager::TranslateCamera(const Vec3& followOffset, const Vec3& lookOffset, float duration) {
    TranslateCameraBodyFollowOffset(followOffset, duration);
    TranslateCameraLookFollowOffset(lookOffset, duration);
}

// Applies at once to every listed camera, active or not. Before the list is filled it does
// nothing.
void CameraManager::SetFar(float far) {
    for (const Ref<VirtualCamera>& camera : vcams)
        if (VirtualCamera* c = camera.Get()) c->lens.farClipPlane = far;
}

// Moves the camera at the fixed index kCreativeCamera whether or not it is live, and does not
// switch to it.
void CameraManager::TranslateCameraForCreative(const Vec3& targetPosition, const Vec3& targetRotation,
                                               float targetFov, float duration) {
    if (vcams.empty()) Init();
    // An index of 2 would need at least three cameras, hence the test for less than or equal.
    if (static_cast<int>(vcams.size()) <= kCreativeCamera) {
        Log::Warning("Creative camera: the scene has no camera " + std::to_string(kCreativeCamera));
        return;
    }
    VirtualCamera* c = vcams[kCreativeCamera].Get();
    if (!c) return;
    Tweens::To(
        *c, [c] { return c->followOffset; }, [c](Vec3 v) { c->followOffset = v; }, targetPosition, duration);
    // The angles move as plain numbers in the order tilt, pan, dutch, without wrapping: a pan from
    // 350 to 10 turns back through 180.
    Tweens::To(
        *c, [c] { return Vec3(c->tilt, c->pan, c->dutch); },
        [c](Vec3 v) {
            c->tilt = v.x;
            c->pan = v.y;
            c->dutch = v.z;
        },
        targetRotation, duration);
    Tweens::To(
        *c, [c] { return c->lens.fieldOfView; }, [c](float fov) { c->lens.fieldOfView = fov; }, targetFov,
        duration);
}

// Makes a new camera modelled on the first child; null when there is no parent or no child to copy
// from. Init must have run before, because a list that already holds the new camera is no longer
// filled on demand.
VirtualCamera* CameraManager::CreateVcam() {
    Transform* parent = virtualCamerasParent.Get();
    if (!parent || parent->childCount() == 0) return nullptr;
    Transform& first = parent->GetChild(0);
    GameObject& copy = scene().CreateGameObject(first.gameObject().name(), parent);
    copy.SetActive(false); // waits to be switched to rather than taking over the live camera
    copy.transform().SetPosition(first.position());
    VirtualCamera& camera = copy.AddComponent<VirtualCamera>();
    // Settings are copied one by one, so a field added to VirtualCamera has to be added here as
    // well or the copy keeps its default.
    if (const VirtualCamera* source = first.gameObject().GetComponent<VirtualCamera>()) {
        camera.priority = source->priority;
        camera.follow = source->follow;
        camera.followOffset = source->followOffset;
        camera.lookAt = source->lookAt;
        camera.aimOffset = source->aimOffset;
        camera.offsetSpace = source->offsetSpace;
        camera.tilt = source->tilt;
        camera.pan = source->pan;
        camera.dutch = source->dutch;
        camera.lens = source->lens;
        camera.noise = source->noise;
        camera.blendTime = source->blendTime;
    }
    vcams.emplace_back(&camera); // the last child, so the list stays in hierarchy order
    return &camera;
}

} // namespace sf::game
