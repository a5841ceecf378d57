#include "game/objects/StickmanClips.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "game/objects/StickmanFigure.h"

namespace sf::game {
namespace {

constexpr float kTau = 6.2831853f;
constexpr size_t kBoneCount = StickmanFigure::kBones.size();

// Indices into StickmanFigure::kBones.
enum Bone : size_t {
    kHips, kSpine, kHead,
    kUpperArmL, kLowerArmL, kHandL, kUpperArmR, kLowerArmR, kHandR,
    kUpperLegL, kLowerLegL, kFootL, kUpperLegR, kLowerLegR, kFootR,
};

// One moment of a clip: Euler angles per bone (degrees; +x swings a hanging limb back and
// leans the spine forward) and the height of the hips.
struct Moment {
    std::array<Vec3, kBoneCount> euler{};
    float hipsHeight = StickmanClips::HipsHeight();
};

using Posing = void (*)(float phase, Moment& m);

// Samples a posing function into evenly spaced linear keys: the motion is already smooth, so
// dense straight segments follow it without easing stalls at every key. A cycle leaves out its
// last phase, which is its first; a clip played once keys it, to hold there.
std::shared_ptr<const AnimationClip> Sampled(const char* name, float length, int keyCount, Posing posing,
                                             bool looping = true) {
    std::array<std::vector<BoneKey>, kBoneCount> keys;
    const int steps = looping ? keyCount : keyCount - 1;
    for (int k = 0; k < keyCount; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(steps);
        Moment m;
        posing(phase, m);
        for (size_t b = 0; b < kBoneCount; ++b) {
            const Vec3 position = b == kHips ? Vec3(0.0f, m.hipsHeight, 0.0f) : Vec3(0.0f);
            keys[b].push_back({phase * length, {position, EulerToQuat(m.euler[b]), Vec3(1.0f)}});
        }
    }
    auto clip = std::make_shared<AnimationClip>(name, length, looping, ClipInterpolation::Linear);
    for (size_t b = 0; b < kBoneCount; ++b) {
        const unsigned channels = b == kHips ? kChannelPosition | kChannelRotation : kChannelRotation;
        clip->AddTrack(std::string(StickmanFigure::kBones[b]), channels, std::move(keys[b]));
    }
    return clip;
}

void IdlePose(float phase, Moment& m) {
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    m.hipsHeight -= 0.008f * (0.5f + 0.5f * s);
    m.euler[kHips] = {0, 0, 2.0f * s};
    m.euler[kSpine] = {2.0f + 2.0f * s, 0, -2.5f * s};
    m.euler[kHead] = {-2.0f * s, 4.0f * c, 3.0f * c};
    m.euler[kUpperArmL] = {2.0f * c, 0, -9.0f - 3.0f * s};
    m.euler[kUpperArmR] = {-2.0f * c, 0, 9.0f + 3.0f * s};
    m.euler[kLowerArmL] = m.euler[kLowerArmR] = {-14.0f - 3.0f * s, 0, 0};
    m.euler[kUpperLegL] = m.euler[kUpperLegR] = {0, 0, -2.0f * s};
}

void RunPose(float phase, Moment& m) {
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    // Highest in the flight between steps, lowest on each stance: twice a cycle.
    m.hipsHeight += 0.05f * std::cos(2.0f * kTau * phase) - 0.025f;
    m.euler[kHips] = {0, -10.0f * s, 0};
    m.euler[kSpine] = {14.0f, 14.0f * s, 0};
    m.euler[kHead] = {-10.0f, -4.0f * s, 0};
    m.euler[kUpperLegL] = {-50.0f * s, 0, 0};
    m.euler[kUpperLegR] = {50.0f * s, 0, 0};
    // The knee folds most while its leg swings forward.
    m.euler[kLowerLegL] = {55.0f + 50.0f * c, 0, 0};
    m.euler[kLowerLegR] = {55.0f - 50.0f * c, 0, 0};
    m.euler[kFootL] = {-20.0f * c, 0, 0};
    m.euler[kFootR] = {20.0f * c, 0, 0};
    m.euler[kUpperArmL] = {55.0f * s, 0, -12.0f};
    m.euler[kUpperArmR] = {-55.0f * s, 0, 12.0f};
    m.euler[kLowerArmL] = {-85.0f + 15.0f * s, 0, 0};
    m.euler[kLowerArmR] = {-85.0f - 15.0f * s, 0, 0};
}

void DancePose(float phase, Moment& m) {
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    const float bounce = 0.5f - 0.5f * std::cos(2.0f * kTau * phase); // 0..1, twice a cycle
    m.hipsHeight -= 0.08f * bounce;
    m.euler[kHips] = {0, 25.0f * s, 6.0f * c};
    m.euler[kSpine] = {-6.0f, 0, 9.0f * s};
    m.euler[kHead] = {-10.0f * bounce, 0, 12.0f * s};
    // Both arms up over the head, waving in turn.
    m.euler[kUpperArmL] = {0, 0, -145.0f - 25.0f * s};
    m.euler[kUpperArmR] = {0, 0, 145.0f - 25.0f * s};
    m.euler[kLowerArmL] = {0, 0, -30.0f * c};
    m.euler[kLowerArmR] = {0, 0, -30.0f * c};
    // Knees dip with the bounce; the feet stay flat.
    m.euler[kUpperLegL] = m.euler[kUpperLegR] = {-35.0f * bounce, 0, 0};
    m.euler[kLowerLegL] = m.euler[kLowerLegR] = {70.0f * bounce, 0, 0};
    m.euler[kFootL] = m.euler[kFootR] = {-35.0f * bounce, 0, 0};
}

// Knocked over backwards: the body tips about the hips while they drop, the arms fly out and
// the legs kick up.
void DiePose(float phase, Moment& m) {
    const float t = 1.0f - (1.0f - phase) * (1.0f - phase); // fast at first, settling
    m.hipsHeight = std::lerp(StickmanClips::HipsHeight(), 0.22f, t);
    m.euler[kHips] = {-80.0f * t, 0, 0};
    m.euler[kSpine] = {-10.0f * t, 0, 0};
    m.euler[kHead] = {25.0f * t, 0, 0};
    m.euler[kUpperArmL] = {-20.0f * t, 0, -9.0f - 80.0f * t};
    m.euler[kUpperArmR] = {-20.0f * t, 0, 9.0f + 80.0f * t};
    m.euler[kLowerArmL] = m.euler[kLowerArmR] = {-14.0f - 20.0f * t, 0, 0};
    m.euler[kUpperLegL] = {-40.0f * t, 0, -6.0f * t};
    m.euler[kUpperLegR] = {-25.0f * t, 0, 6.0f * t};
    m.euler[kLowerLegL] = m.euler[kLowerLegR] = {30.0f * t, 0, 0};
}

} // namespace

std::shared_ptr<const AnimationClip> StickmanClips::Idle() {
    static const auto clip = Sampled("Idle", 2.4f, 16, IdlePose);
    return clip;
}

std::shared_ptr<const AnimationClip> StickmanClips::Run() {
    static const auto clip = Sampled("Run", 0.55f, 16, RunPose);
    return clip;
}

std::shared_ptr<const AnimationClip> StickmanClips::Dance() {
    static const auto clip = Sampled("Dance", 1.0f, 20, DancePose);
    return clip;
}

std::shared_ptr<const AnimationClip> StickmanClips::Die() {
    static const auto clip = Sampled("Die", 0.6f, 13, DiePose, false);
    return clip;
}

} // namespace sf::game
