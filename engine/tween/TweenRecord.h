#pragma once
// Internal: one slot of a TweenService's pool. Fields the frame reads for every tween come
// first; callbacks, curves and sequence lists last, touched only by the tweens that use them.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDef.h"

namespace sf {

enum class TweenState : std::uint8_t { Free, Alive, Dead };

struct SequenceChild {
    std::uint32_t index; // record of the nested tween
    double at;           // sequence time at which its own timeline (delay first) begins
};

struct TweenRecord {
    std::uint32_t generation = 1; // rises on every kill: stale handles stop matching
    TweenState state = TweenState::Free;
    TweenMotion motion = TweenMotion::To;
    TweenProperty property = TweenProperty::Custom;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::uint8_t components = 3;
    std::uint8_t axisMask = 0b1111;
    bool roundToInt = false;
    bool useCurve = false;
    bool started = false;   // start values captured, OnStart fired
    bool completed = false; // reached the end of its last loop
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool nested = false; // played by the sequence `parent`
    bool fadeOut = true;
    std::uint32_t parent = 0;

    int loops = 1; // >= 1, or -1: for ever
    int completedLoops = 0;
    float duration = 0; // one loop, seconds
    float delay = 0;
    double position = 0;     // seconds since the tween began, delay included
    double sequenceTime = 0; // sequences: where the timeline stands within the current loop
    std::int64_t createdFrame = 0;
    std::uint64_t order = 0; // creation order within the service

    Handle subject; // Transform written by a Transform property
    Handle target;  // kill / complete by target; dies with it
    TweenId id;

    Vec4 given{0.0f}; // end as configured (an offset when relative)
    Vec4 start{0.0f}; // captured at the start; a quaternion (x, y, z, w) for rotations
    Vec4 end{0.0f};
    float vibrato = 10, elasticity = 1, randomness = 90, jumpPower = 0;
    int jumpCount = 1;

    SmallFunction<Vec4()> get;
    SmallFunction<void(const Vec4&)> set;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    AnimationCurve curve;
    std::vector<Vec3> shakePath;         // jolt offsets, origin excluded; kept between uses
    std::vector<SequenceChild> children; // kept between uses
    double buildEnd = 0;                 // sequences while building: the end of the timeline so far
    double lastInsertAt = 0;             // where Join puts the next tween

    [[nodiscard]] bool endless() const noexcept { return loops < 0; }
    // Seconds of all loops, delay excluded; infinite for endless loops.
    [[nodiscard]] double fullDuration() const noexcept {
        return endless() ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
};

} // namespace sf
