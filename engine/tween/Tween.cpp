/*
 * Implements the tween handle, which finds its service and record again on each call, so a handle
 * whose tween is gone does nothing or reports a neutral value. Settings write to the record, and
 * those that shape the timeline (delay, loops, relative) are ignored once the tween has started.
 * Queries and settings also work on nested tweens, while the controls pass through Controllable,
 * which turns those away.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenService.h"

namespace sf {
namespace {

// Shared by all tweens, so each message is logged once per run rather than once per tween.
bool warnedNestedControl = false, warnedEmptyCurve = false, warnedIncrementalSequence = false;

void WarnOnce(bool& warned, const char* line) {
    if (warned) return;
    warned = true;
    Log::Warning(line);
}

// Controls act on tweens that play on their own.
TweenRecord* Controllable(TweenRecord* r) {
    // Null passes straight through, so callers test one result for both a dead tween and a nested
    // one.
    if (r && r->nested) {
        WarnOnce(warnedNestedControl, "a tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return r;
}

} // namespace

// Any non-null result implies that the service exists, which is why callers use Find right
// afterwards without checking it.
TweenRecord* Tween::Live() const {
    const TweenService* service = TweenService::Find(serviceId);
    TweenRecord* r = service ? service->Resolve(*this) : nullptr;
    return r && service->TreeIsAlive(recordIndex) ? r : nullptr;
}

// [SECTION] queries

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Live();
    if (!r) return false;
    const TweenService* service = TweenService::Find(serviceId);
    // Climbs from the tween to the outermost sequence; a pause at any level stops everything below
    // it. The final return judges the outermost record, which the loop leaves untested.
    for (; r->nested; r = &service->Record(r->parent))
        if (r->paused) return false;
    return !r->paused;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Live();
    if (!r || !r->started) return 0.0f;
    // `position` includes the delay, so elapsed time stays at 0 until the delay has passed.
    const double played = std::max(0.0, r->position - r->delay);
    if (includeLoops) return static_cast<float>(played);
    // With all loops counted as completed, the subtraction below would leave 0 instead of a full
    // duration.
    if (r->completed) return r->duration;
    // With delay 1, duration 2 and position 6, 5 seconds have played; two completed loops take 4,
    // leaving 1. The clamp keeps the result within one loop.
    const double inLoop = played - static_cast<double>(r->completedLoops) * r->duration;
    return static_cast<float>(std::clamp(inLoop, 0.0, static_cast<double>(r->duration)));
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Live();
    if (!r) return 0.0f;
    const auto length = static_cast<float>(TweenService::Find(serviceId)->LengthOf(recordIndex));
    if (!includeLoops) return length;
    // Endless play is answered first, because multiplying by the -1 that SetLoops stores would
    // give a negative length.
    return r->endless() ? std::numeric_limits<float>::infinity() : length * static_cast<float>(r->loops);
}

float Tween::ElapsedPercentage() const {
    const TweenRecord* r = Live();
    if (!r) return 0.0f;
    const float length = Duration(false);
    // A tween without length has no fraction to divide out, so it jumps from 0 to 1 on completion.
    if (length <= 0.0f) return r->completed ? 1.0f : 0.0f;
    return Elapsed(false) / length;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Live();
    return r ? r->completedLoops : 0;
}

// [SECTION] settings

Tween Tween::SetEase(Ease ease) const {
    // Clearing useCurve lets the latest SetEase call win over a curve set earlier.
    if (TweenRecord* r = Live()) {
        r->ease = ease;
        r->useCurve = false;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    TweenRecord* r = Live();
    if (!r) return *this;
    // An empty curve evaluates to 0 at every time, so it is turned away before the record changes.
    if (curve.empty()) {
        WarnOnce(warnedEmptyCurve, "an empty curve cannot ease a tween; it keeps its ease");
        return *this;
    }
    r->curve = curve;
    r->useCurve = true;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenRecord* r = Live();
    if (r && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenRecord* r = Live();
    if (!r || r->started) return *this;
    // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    if (r->motion == TweenMotion::Sequence && type == LoopType::Incremental) {
        WarnOnce(warnedIncrementalSequence, "a sequence cannot loop incrementally; it restarts instead");
        type = LoopType::Restart;
    }
    r->loopType = type;
    return *this;
}

Tween Tween::SetId(TweenId id) const {
    if (TweenRecord* r = Live()) r->id = id;
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    if (Live()) TweenService::Find(serviceId)->Retarget(recordIndex, target.handle());
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenRecord* r = Live()) r->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    TweenRecord* r = Live();
    if (r && !r->started) r->relative = relative;
    return *this;
}

// As in the four setters below, there is one slot per event: a second call replaces the first
// callback.
Tween Tween::OnStart(TweenCallback callback) const {
    if (TweenRecord* r = Live()) r->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) const {
    if (TweenRecord* r = Live()) r->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(TweenCallback callback) const {
    if (TweenRecord* r = Live()) r->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    if (TweenRecord* r = Live()) r->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(TweenCallback callback) const {
    if (TweenRecord* r = Live()) r->onKill = std::move(callback);
    return *this;
}

// [SECTION] controls

void Tween::Kill(bool complete) const {
    // Covers both a dead tween and a nested one, so the service is asked to act only on a live
    // tween that plays on its own.
    if (!Controllable(Live())) return;
    TweenService* service = TweenService::Find(serviceId);
    if (complete)
        service->CompleteRecord(recordIndex);
    else
        service->KillRecord(recordIndex, true);
}

void Tween::Complete() const {
    Kill(true);
}

void Tween::Pause() const {
    // Only the flag changes; the position is untouched, so Play carries on from the same point.
    if (TweenRecord* r = Controllable(Live())) r->paused = true;
}

void Tween::Play() const {
    if (TweenRecord* r = Controllable(Live())) r->paused = false;
}

void Tween::Restart() const {
    // Needs a live record, so a tween that is already gone cannot be brought back through an old
    // handle.
    if (Controllable(Live())) TweenService::Find(serviceId)->RestartRecord(recordIndex);
}

} // namespace sf
