#pragma once
// Sits on the real camera's object. Every LateUpdate it films the live virtual camera: it writes
// that camera's pose to its own Transform and its lens to the Camera beside it (if any). When the live camera
// changes it blends (ease in-out, over the incoming camera's blendTime) from the outgoing one,
// which keeps being followed during the blend. A change in the middle of a blend starts from
// where the blend had got to.

#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {

class CameraBrain final : public Component {
public:
    bool ignoreTimeScale = false; // blend and shake in unscaled time (through pauses and slow motion)

    [[nodiscard]] VirtualCamera* liveCamera() const noexcept { return live.Get(); }
    [[nodiscard]] bool isBlending() const noexcept { return blendDuration > 0.0f; }
    // 0 at the start of the current blend, 1 when done (and when not blending). Before easing.
    [[nodiscard]] float blendProgress() const noexcept;
    // What the real camera was last given.
    [[nodiscard]] const CameraPose& pose() const noexcept { return output; }

    void LateUpdate() override;

private:
    void Follow(VirtualCamera* next);
    [[nodiscard]] const CameraPose& BlendStart();
    void Apply();

    Ref<VirtualCamera> live;
    Ref<VirtualCamera> outgoing; // followed while blending; null: start from `frozenStart`
    CameraPose frozenStart;      // the blend's start when nothing is followed
    float blendElapsed = 0.0f;   // seconds
    float blendDuration = 0.0f;  // seconds; 0 when not blending
    bool filmed = false;         // has had a live camera at least once
    CameraPose output;
};

} // namespace sf
