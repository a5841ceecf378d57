#pragma once
// Plays named clips on the bones under its object. A trigger names the clip to go to: at the
// next update the animator cross-fades from the pose the bones hold into that clip. Bones are
// found by name when a clip is added; bones a clip names that the figure lacks are skipped.
// Switched off, it leaves the bones alone (tweens may then move them). Culled out of view, its
// clips play on unseen and the bones are written again once it is back in the scene's view; in
// view but far (beyond the view's near share), they are written every few frames only, the time
// between played at once, and a trigger is still taken at the next update.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

class Animator final : public Component {
public:
    static constexpr float kDefaultCrossFade = 0.15f; // seconds
    static constexpr int kCullRecheckFrames = 8;       // a culled animator looks at the view this often
    static constexpr int kFarWriteFrames = 3;          // a culling animator far in view writes the bones this often

    float speed = 1.0f;                          // play rate, >= 0
    float crossFadeDuration = kDefaultCrossFade; // seconds a trigger blends over, >= 0
    bool useUnscaledTime = false;                // real time instead of play time
    bool cullOutOfView = false;                  // beyond the reach of the scene's ViewPoint, bones stay as they are

    // Raised with the clip's name whenever a clip starts (by Play, CrossFade or a trigger).
    Event<std::string_view> clipStarted;

    // Load time. The first clip added starts playing; a clip of a name already held replaces it.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    [[nodiscard]] bool HasClip(std::string_view name) const noexcept;
    // Finds the bones again after the rig under this object changed; their present poses become
    // the rest poses.
    void Rebind();

    // Cross-fades into the named clip at the next update; naming the playing clip does nothing.
    // An unknown name is logged once and the playing clip goes on.
    void SetTrigger(std::string_view name);
    // Withdraws a trigger not yet taken.
    void ResetTrigger(std::string_view name);
    // Starts the named clip from its beginning now: at once, or blending over `duration` seconds.
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float duration);

    // Plays `seconds` more and writes the bones. Update calls it with the frame's time.
    void Advance(float seconds);

    [[nodiscard]] const std::string& currentClipName() const noexcept; // empty before any clip
    [[nodiscard]] float clipTime() const noexcept;                     // seconds into the clip
    [[nodiscard]] bool isBlending() const noexcept { return fadeDuration > 0.0f; }
    [[nodiscard]] size_t boneCount() const noexcept { return bones.size(); }
    // Whether the last update left the bones as they were, the animator being out of view.
    [[nodiscard]] bool isCulled() const noexcept { return culled; }
    // Whether it stands far in view, writing the bones every kFarWriteFrames updates.
    [[nodiscard]] bool isThinned() const noexcept { return thinned; }

    void Update() override;

private:
    struct Bone {
        std::string name;
        Ref<Transform> transform; // null when the figure has no bone of that name
        BonePose rest;            // its pose when bound: what unkeyed channels keep
    };
    struct ClipSlot {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> boneOfTrack; // index into bones per track
    };

    [[nodiscard]] int FindClip(std::string_view name) const noexcept;
    [[nodiscard]] int KnownClip(std::string_view name);
    int BoneIndex(const std::string& name);
    void BindSlot(ClipSlot& slot);
    void Begin(int clip, float duration);
    // Takes a pending trigger and plays the time on; false with no clip to play.
    bool Step(float seconds);
    [[nodiscard]] bool OutOfView() const;
    [[nodiscard]] bool Far() const;
    // Whether this update only saves its time for a later one.
    [[nodiscard]] bool SkipsThisFrame();
    void Evaluate();
    void Write();

    std::vector<ClipSlot> clips;
    std::vector<Bone> bones;
    std::vector<BonePose> pose;     // this frame's pose, one per bone
    std::vector<BonePose> fadeFrom; // the bones' pose when the cross-fade began
    std::vector<std::string> reportedNames;
    int current = -1;
    int pending = -1;
    float playTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f; // > 0 while blending
    bool culled = false;
    bool thinned = false;
    int framesToRecheck = 0;
    int framesToWrite = 0;
    float heldSeconds = 0.0f; // played time a thinned update saved for the next one that writes
};

} // namespace sf
