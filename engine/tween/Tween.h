#pragma once
// Handle to a running tween (index + generation into its scene's TweenService). A handle kept past
// the tween's end is harmless: its controls do nothing and its queries read as inactive.
//
// Configure right after creation, before the first frame plays it:
//   Tweens::Move(t, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Land(); });
// The ease, callbacks, id and target may change at any time; the delay, loops, relative flag and
// clock take effect only while the tween has not started.
//
// Timing rules:
// - Play time by default (stops at time scale 0, follows slow motion); SetUpdate(true) for real time.
// - A tween's time counts from the frame after the one that created it.
// - The delay comes once, before the first loop; loops do not repeat it.
// - Restart loops jump back to the start value, Yoyo loops play backwards (the ease's curve reversed
//   in time), Incremental loops go on from where the last one ended.
// - At the end the exact end value is written, then OnStepComplete, OnComplete and OnKill fire once
//   each, and the tween is gone. Kill() leaves the value as it is and fires only OnKill; Kill(true)
//   and Complete() write the end value first and fire the completion callbacks. An endless tween
//   completes at the end of its current loop.
// - A zero-duration tween completes on its first frame.
// - A tween whose target (or Transform) is destroyed dies silently, without callbacks, once the
//   object is deleted at the end of that frame; its handle reads inactive from then on.
// - A tween added to a sequence is played by the sequence: control the sequence, not the tween.

#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/TweenId.h"

namespace sf {

class AnimationCurve;
class Object;
class TweenService;
struct TweenRecord;

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

using TweenCallback = SmallFunction<void()>;

class Tween {
public:
    Tween() = default; // null: controls do nothing

    // Alive: neither killed nor finished (a tween inside a live sequence counts as alive).
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const; // alive and not paused
    // Seconds played since the delay ended, of all loops or of the current one.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (infinite for endless loops) or of one; 0 for a null handle.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    // Fraction of the current loop played, 0..1.
    [[nodiscard]] float ElapsedPercentage() const;
    [[nodiscard]] int CompletedLoops() const;

    Tween SetEase(Ease ease) const;
    // The curve (copied) maps time to change from its first key to its last. An empty curve is refused.
    Tween SetEase(const AnimationCurve& curve) const;
    Tween SetDelay(float seconds) const;
    // `loops` plays in all; -1 (or any negative) loops for ever; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetId(TweenId id) const;
    // What kill / complete by target find it by, and what it dies with.
    Tween SetTarget(const Object& target) const;
    // True: real time, unaffected by the time scale.
    Tween SetUpdate(bool unscaledTime) const;
    // The end is an offset from the value at the start.
    Tween SetRelative(bool relative = true) const;

    Tween OnStart(TweenCallback callback) const;        // once, when the delay is over
    Tween OnUpdate(TweenCallback callback) const;       // after every step that wrote a value
    Tween OnStepComplete(TweenCallback callback) const; // at the end of every loop
    Tween OnComplete(TweenCallback callback) const;     // once, at the end of the last loop
    Tween OnKill(TweenCallback callback) const;         // once, when it goes (not when its target died)

    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start value, delay included, and playing.
    void Restart() const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenService;
    Tween(std::uint32_t service, std::uint32_t index, std::uint32_t generation)
        : serviceId(service), recordIndex(index), recordGeneration(generation) {}

    // The record behind the handle, or null when it is stale.
    [[nodiscard]] TweenRecord* Live() const;

    std::uint32_t serviceId = 0; // 0 is the null handle
    std::uint32_t recordIndex = 0;
    std::uint32_t recordGeneration = 0;
};

} // namespace sf
