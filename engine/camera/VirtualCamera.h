#pragma once
// A proposal of where the real camera should be: follow a target at an offset, aim at a target
// with an offset, add tilt / pan / dutch, a lens and a shake. Exactly one enabled virtual camera
// is live: the one of highest priority, and among equals the one enabled (or prioritised) last,
// so "deactivate all, activate one" makes that one live. A CameraBrain films the live one.

#include <cstdint>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {

// The frame the offsets are given in.
enum class OffsetSpace : std::uint8_t {
    World,     // plain world axes
    TargetYaw, // turned with the target's heading only, world up kept
    Target,    // the target's full rotation
};

class VirtualCamera final : public Component {
public:
    int priority = 10; // higher wins

    Ref<Transform> follow;                // null: the camera's own position
    Vec3 followOffset{0.0f, 3.0f, -6.0f}; // camera position from the follow target, metres
    Ref<Transform> lookAt;                // null: the camera's own rotation
    Vec3 aimOffset{0.0f};                 // aimed point from the look-at target, metres
    OffsetSpace offsetSpace = OffsetSpace::TargetYaw;

    float tilt = 0.0f;  // degrees about the camera's right after aiming (positive looks down)
    float pan = 0.0f;   // degrees about the camera's up after aiming
    float dutch = 0.0f; // degrees about the view axis after aiming

    CameraLens lens;
    CameraNoise noise;
    float blendTime = 2.0f; // seconds the brain takes to blend into this camera, 0 cuts

    // The point it aims at: the look-at target with the aim offset; null target: one metre ahead.
    [[nodiscard]] Vec3 AimPoint() const;
    // Pose from the current transforms, no shake; valid on an inactive camera too.
    [[nodiscard]] CameraPose ComputePose() const;
    // ComputePose with the shake at the camera's own noise clock.
    [[nodiscard]] CameraPose ComputeShakenPose() const;
    // Runs the noise clock; the brain calls it for the camera it films.
    void AdvanceNoise(float seconds) noexcept { noiseClock += seconds * noise.frequencyGain; }

    // Wins ties with every camera of the same priority, without toggling anything.
    void Prioritize() noexcept;
    [[nodiscard]] bool IsLive() const noexcept { return FindLive() == this; }
    // The live camera of every loaded scene; null when none is enabled. Does not allocate.
    [[nodiscard]] static VirtualCamera* FindLive() noexcept;

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] Quat OffsetRotation(const Transform& target) const;

    std::uint64_t liveOrder = 0; // rises each time it is enabled or prioritised
    float noiseClock = 0.0f;
};

} // namespace sf
