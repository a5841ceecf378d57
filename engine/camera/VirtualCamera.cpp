/*
 * Turns a camera's follow and look-at targets into a pose, and picks the live camera from one
 * shared list of enabled cameras. ComputePose places the camera, aims it and then applies the
 * extra angles; ComputeShakenPose lays the noise sample over that result. OnEnable and Prioritize
 * draw from one rising counter, which FindLive uses to settle equal priorities.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sf {
namespace {

// The enabled virtual cameras. Entries join in OnEnable and leave in OnDisable (which also runs
// before any destruction), so a pointer here never outlives its camera.
struct Registry {
    std::vector<VirtualCamera*> enabled;
    std::uint64_t nextOrder = 0;
};

Registry& Cameras() {
    static Registry registry;
    return registry;
}

} // namespace

Vec3 VirtualCamera::AimPoint() const {
    if (const Transform* aimTarget = lookAt.Get()) return aimTarget->position() + OffsetRotation(*aimTarget) * aimOffset;
    return transform().position() + transform().forward();
}

CameraPose VirtualCamera::ComputePose() const {
    CameraPose pose;
    pose.lens = lens;
    const Transform& own = transform();
    const Transform* followTarget = follow.Get();
    pose.position = followTarget ? followTarget->position() + OffsetRotation(*followTarget) * followOffset
                                 : own.position();

    Quat aim = own.rotation();
    if (lookAt.Get()) {
        const Vec3 direction = AimPoint() - pose.position;
        // A target on top of the camera gives no usable direction, so within 1e-5 the camera keeps
        // its own rotation.
        if (glm::length(direction) > 1e-5f) aim = LookRotation(direction);
    }
    // Multiplied on the right, the angles turn about the axes of the aimed camera, not the
    // world's.
    pose.rotation = aim * EulerToQuat({tilt, pan, dutch});
    return pose;
}

CameraPose VirtualCamera::ComputeShakenPose() const {
    CameraPose pose = ComputePose();
    if (noise.IsSilent()) return pose;
    const CameraNoise::Offset offset = noise.Sample(noiseClock);
    // Must run before the rotation is shaken: the offset is given in the axes of the unshaken
    // pose.
    pose.position += pose.rotation * offset.position;
    pose.rotation = pose.rotation * EulerToQuat(offset.rotation);
    return pose;
}

Quat VirtualCamera::OffsetRotation(const Transform& target) const {
    switch (offsetSpace) {
    case OffsetSpace::World: return kIdentityRotation;
    case OffsetSpace::Target: return target.rotation();
    case OffsetSpace::TargetYaw: {
        const Vec3 forward = target.forward();
        // A target facing straight up or down has no heading, so the offset falls back to world
        // axes.
        if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return kIdentityRotation;
        // Forward (1, 0, 0) gives atan2(1, 0), a heading of 90 degrees about up.
        return AngleAxis(glm::degrees(std::atan2(forward.x, forward.z)), Vec3s::up);
    }
    }
    return kIdentityRotation;
}

void VirtualCamera::Prioritize() noexcept { liveOrder = ++Cameras().nextOrder; }

VirtualCamera* VirtualCamera::FindLive() noexcept {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Cameras().enabled) {
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->liveOrder > best->liveOrder))
            best = camera;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    Registry& registry = Cameras();
    liveOrder = ++registry.nextOrder;
    registry.enabled.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Cameras().enabled, this); }

} // namespace sf
