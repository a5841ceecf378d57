#include "engine/camera/CameraBrain.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace sf {

float CameraBrain::blendProgress() const noexcept {
    return blendDuration > 0.0f ? Clamp01(blendElapsed / blendDuration) : 1.0f;
}

void CameraBrain::LateUpdate() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    VirtualCamera* next = VirtualCamera::FindLive();
    if (next != live.Get()) {
        Follow(next);
    } else if (blendDuration > 0.0f) {
        blendElapsed += dt;
        if (blendElapsed >= blendDuration) {
            blendDuration = 0.0f;
            outgoing = nullptr;
        }
    }
    VirtualCamera* filmedCamera = live.Get();
    if (!filmedCamera) return; // nothing live: the real camera stays where it is
    filmedCamera->AdvanceNoise(dt);
    const CameraPose target = filmedCamera->ComputeShakenPose();
    output =
        blendDuration > 0.0f ? CameraPose::Blend(BlendStart(), target, EaseInOut(blendProgress())) : target;
    Apply();
}

void CameraBrain::Follow(VirtualCamera* next) {
    const bool hadCamera = filmed;
    if (next) filmed = true;
    if (!next || !hadCamera || next->blendTime <= 0.0f) {
        live = next;
        outgoing = nullptr;
        blendDuration = 0.0f;
        return;
    }
    // Mid-blend, or the old camera gone: start from the pose last given. Otherwise keep following
    // the old camera, so a moving target does not leave the start of the blend behind.
    const bool startFromOutput = isBlending() || !live;
    frozenStart = output;
    outgoing = startFromOutput ? nullptr : live;
    live = next;
    blendElapsed = 0.0f;
    blendDuration = next->blendTime;
}

const CameraPose& CameraBrain::BlendStart() {
    // Kept up to date, so an outgoing camera destroyed mid-blend leaves the start where it was.
    if (const VirtualCamera* from = outgoing.Get()) frozenStart = from->ComputeShakenPose();
    return frozenStart;
}

void CameraBrain::Apply() {
    transform().SetPositionAndRotation(output.position, output.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = output.lens.fieldOfView;
        camera->farClipPlane = output.lens.farClipPlane;
    }
}

} // namespace sf
