#pragma once
// The game scene's virtual cameras: all of them lie under one parent, exactly one is live, and
// the brain on the real camera blends when the live one changes. By convention 0 films the
// start screen, 1 the run, 2 the level end.

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace sf {
class VirtualCamera;
}

namespace sf::game {

class CameraManager : public MonoSingleton<CameraManager> {
public:
    static constexpr int kCreativeCamera = 1; // the one creative mode places freely
    static constexpr int kLevelEndCamera = 2;

    Ref<Transform> virtualCamerasParent;
    std::vector<Ref<VirtualCamera>>
        vcams; // every camera under the parent, inactive ones too, in hierarchy order
    Ref<VirtualCamera> activeVirtualCam; // the one last made live

    // Collects the cameras under the parent; the first becomes activeVirtualCam.
    void Init();
    void Start() override { Init(); }

    // After `delay` seconds (with 0, in the next frame) camera `index` becomes the only active
    // one; an index off the list logs and leaves the live camera as it is.
    void ActivateVirtualCamera(int index, float delay);
    // activeVirtualCam, collecting the cameras first when there are none yet; null without any.
    [[nodiscard]] VirtualCamera* GetActiveVirtualCamera();

    // The live camera's noise gain falls from `amount` to 0 over `duration`; shakes overlap.
    void ShakeCamera(float duration, float amount);
    void TranslateCameraBodyFollowOffset(const Vec3& targetOffset, float duration);
    void TranslateCameraLookFollowOffset(const Vec3& targetOffset, float duration);
    void TranslateCamera(const Vec3& followOffset, const Vec3& lookOffset, float duration);
    // Every camera, inactive ones too, so the distance holds after a later switch.
    void SetFar(float far);
    // Camera 1, whichever is live: follow offset, tilt / pan / dutch and field of view together.
    void TranslateCameraForCreative(const Vec3& targetPosition, const Vec3& targetRotation, float targetFov,
                                    float duration);
    // A copy of the first camera under the parent, at its position, unrotated, as a new child;
    // it starts inactive and joins vcams.
    VirtualCamera* CreateVcam();

private:
    Routine SwitchRoutine(int index, float delay);
};

} // namespace sf::game
