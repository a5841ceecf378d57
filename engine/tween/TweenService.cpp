#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenEvaluator.h"
#include "engine/tween/TweenRecord.h"

// [SECTION] registry   [SECTION] pool   [SECTION] creation   [SECTION] controls
// [SECTION] frame      [SECTION] timeline   [SECTION] sequences

namespace sf {
namespace {

// Frame times are floats: a tween within 10 microseconds of its end has reached it, so that
// 60 frames of 1/60 s finish a 1 s tween in the 60th frame rather than the 61st.
constexpr double kEndSnap = 1e-5;

Ease defaultEaseOfNewTweens = Ease::OutQuad;
std::uint32_t nextServiceId = 1;

// Never destroyed: scenes held in other statics (the SceneManager's) end their services at exit,
// possibly after this function's statics would have gone.
std::vector<TweenService*>& Services() {
    static auto* services = new std::vector<TweenService*>();
    return *services;
}

void WarnOnce(bool& warned, std::string_view line) {
    if (warned) return;
    warned = true;
    Log::Warning(line);
}

bool warnedSequencePlaying = false, warnedStaleChild = false, warnedTakenChild = false,
     warnedEndlessChild = false;

} // namespace

// [SECTION] registry

TweenService::TweenService(Scene&) : id(nextServiceId++) {
    Services().push_back(this);
    Grow();
}

// Records and their callbacks go silently: the scene's objects are already gone.
TweenService::~TweenService() {
    std::erase(Services(), this);
}

TweenService* TweenService::Find(std::uint32_t serviceId) noexcept {
    if (serviceId == 0) return nullptr;
    for (TweenService* service : Services())
        if (service->id == serviceId) return service;
    return nullptr;
}

const std::vector<TweenService*>& TweenService::liveServices() noexcept {
    return Services();
}

TweenRecord* TweenService::Resolve(const Tween& tween) const noexcept {
    if (tween.serviceId != id || tween.recordIndex >= capacity()) return nullptr;
    TweenRecord& r = Record(tween.recordIndex);
    return r.state == TweenState::Alive && r.generation == tween.recordGeneration ? &r : nullptr;
}

void TweenService::SetDefaultEase(Ease ease) noexcept {
    defaultEaseOfNewTweens = ease;
}
Ease TweenService::defaultEase() noexcept {
    return defaultEaseOfNewTweens;
}

// [SECTION] pool

TweenRecord& TweenService::Record(std::uint32_t index) const noexcept {
    return blocks[index >> kBlockShift][index & (kBlockSize - 1)];
}

Tween TweenService::HandleOf(std::uint32_t index) const noexcept {
    return {id, index, Record(index).generation};
}

void TweenService::Grow() {
    const auto first = static_cast<std::uint32_t>(capacity());
    blocks.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
    // The free list and the active list can hold every record: releasing never allocates.
    freeList.reserve(capacity());
    active.reserve(capacity());
    hits.reserve(capacity());
    byTarget.Resize(static_cast<std::uint32_t>(capacity()));
    for (std::uint32_t i = kBlockSize; i-- > 0;)
        freeList.push_back(first + i); // lowest first out
}

void TweenService::Reserve(size_t count) {
    while (freeList.size() < count)
        Grow();
}

std::uint32_t TweenService::Allocate() {
    if (freeList.empty()) Grow();
    const std::uint32_t index = freeList.back();
    freeList.pop_back();
    TweenRecord& r = Record(index);
    // A fresh record, keeping the capacity of its lists from earlier uses.
    std::vector<Vec3> path = std::move(r.shakePath);
    std::vector<SequenceChild> children = std::move(r.children);
    AnimationCurve curve = std::move(r.curve);
    const std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.shakePath = std::move(path);
    r.children = std::move(children);
    r.curve = std::move(curve);
    r.state = TweenState::Alive;
    r.ease = defaultEaseOfNewTweens;
    r.createdFrame = Time::frameCount();
    r.order = created++;
    return index;
}

void TweenService::ReleaseTree(std::uint32_t index) {
    TweenRecord& r = Record(index);
    for (const SequenceChild& child : r.children)
        ReleaseTree(child.index);
    r.children.clear();
    r.get.Reset();
    r.set.Reset();
    r.onStart.Reset();
    r.onUpdate.Reset();
    r.onStepComplete.Reset();
    r.onComplete.Reset();
    r.onKill.Reset();
    r.state = TweenState::Free;
    freeList.push_back(index);
}

// Only between frames' iterations: no record is being played while lists change.
void TweenService::Compact() {
    std::erase_if(active, [this](std::uint32_t index) {
        TweenRecord& r = Record(index);
        if (r.nested) return true; // its sequence owns it now
        if (r.state != TweenState::Dead) return false;
        ReleaseTree(index);
        return true;
    });
}

// [SECTION] creation

Tween TweenService::Create(TweenDef def) {
    if (def.property != TweenProperty::Custom && !def.transform) {
        Log::Error("a Transform tween needs its Transform; no tween was made");
        return {};
    }
    const std::uint32_t index = Allocate();
    TweenRecord& r = Record(index);
    r.motion = def.motion;
    r.property = def.motion == TweenMotion::AddWorldRotation ? TweenProperty::Rotation : def.property;
    r.given = def.end;
    r.duration = std::max(0.0f, def.duration);
    r.components = static_cast<std::uint8_t>(std::clamp(def.components, 1, 4));
    r.roundToInt = def.roundToInt;
    r.axisMask = def.axisMask;
    r.vibrato = std::max(0.0f, def.vibrato);
    r.elasticity = std::clamp(def.elasticity, 0.0f, 1.0f);
    r.randomness = std::clamp(def.randomness, 0.0f, 180.0f);
    r.fadeOut = def.fadeOut;
    r.jumpPower = def.jumpPower;
    r.jumpCount = std::max(1, def.jumpCount);
    r.get = std::move(def.get);
    r.set = std::move(def.set);
    if (def.transform) {
        r.subject = def.transform->handle();
        Retarget(index, r.subject);
    }
    active.push_back(index);
    return HandleOf(index);
}

Sequence TweenService::CreateSequence() {
    const std::uint32_t index = Allocate();
    TweenRecord& r = Record(index);
    r.motion = TweenMotion::Sequence;
    r.ease = Ease::Linear;
    active.push_back(index);
    return Sequence(HandleOf(index));
}

void TweenService::Retarget(std::uint32_t index, Handle target) {
    TweenRecord& r = Record(index);
    r.target = target;
    byTarget.Set(index, target, r.order);
}

// [SECTION] controls

bool TweenService::Hit(std::uint32_t index, bool complete) {
    if (!TreeIsAlive(index)) {
        KillRecord(index, false);
        return false;
    }
    if (complete)
        CompleteRecord(index);
    else
        KillRecord(index, true);
    return true;
}

template <typename Match> int TweenService::ForEachTopLevel(Match match, bool complete) {
    int count = 0;
    // By index over a fixed count: completion callbacks may add tweens (appended, not visited).
    const size_t end = active.size();
    for (size_t i = 0; i < end; ++i) {
        const std::uint32_t index = active[i];
        const TweenRecord& r = Record(index);
        if (r.state == TweenState::Alive && !r.nested && match(r) && Hit(index, complete)) ++count;
    }
    return count;
}

int TweenService::Kill(const Object& target, bool complete) {
    const Handle h = target.handle();
    // Listed first: callbacks may add tweens to the target (not visited) or move them elsewhere.
    const size_t from = hits.size();
    for (std::uint32_t i = byTarget.First(h); i != TweenTargetIndex::kNone; i = byTarget.Next(i))
        hits.push_back(i);
    int count = 0;
    for (size_t k = from, end = hits.size(); k < end; ++k) {
        const std::uint32_t index = hits[k];
        const TweenRecord& r = Record(index);
        if (r.state == TweenState::Alive && !r.nested && r.target == h && Hit(index, complete)) ++count;
    }
    hits.resize(from);
    return count;
}

int TweenService::Kill(const TweenId& tweenId, bool complete) {
    if (!tweenId.IsSet()) return 0;
    return ForEachTopLevel([&tweenId](const TweenRecord& r) { return r.id == tweenId; }, complete);
}

int TweenService::Complete(const Object& target) {
    return Kill(target, true);
}
int TweenService::Complete(const TweenId& tweenId) {
    return Kill(tweenId, true);
}

int TweenService::KillAll(bool complete) {
    return ForEachTopLevel([](const TweenRecord&) { return true; }, complete);
}

size_t TweenService::activeCount() const noexcept {
    size_t count = 0;
    for (std::uint32_t index : active) {
        const TweenRecord& r = Record(index);
        count += r.state == TweenState::Alive && !r.nested ? 1 : 0;
    }
    return count;
}

void TweenService::KillRecord(std::uint32_t index, bool notify) {
    TweenRecord& r = Record(index);
    if (r.state != TweenState::Alive) return;
    r.state = TweenState::Dead;
    ++r.generation;
    byTarget.Remove(index); // a target's list holds live tweens only, however many died this frame
    for (const SequenceChild& child : r.children)
        KillRecord(child.index, false);
    if (notify && r.onKill) {
        const TweenCallback call = std::move(r.onKill);
        call();
    }
}

void TweenService::CompleteRecord(std::uint32_t index) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    if (!r.endless()) {
        if (!Goto(index, r.delay + r.fullDuration())) return;
    } else {
        if (!r.started && !Goto(index, r.delay)) return;
        r.completed = true;
        if (!ApplyAt(index, r.completedLoops, r.duration) || !Fire(index, &TweenRecord::onUpdate) ||
            !Fire(index, &TweenRecord::onStepComplete) || !Fire(index, &TweenRecord::onComplete))
            return;
    }
    if (r.generation == generation && r.completed) KillRecord(index, true);
}

void TweenService::RestartRecord(std::uint32_t index) {
    TweenRecord& r = Record(index);
    r.paused = false;
    if (r.started)
        Goto(index, 0.0);
    else
        r.position = 0.0;
}

// [SECTION] frame

void TweenService::AfterUpdate() {
    Compact();
    const double scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    const std::int64_t frame = Time::frameCount();
    const size_t count = active.size(); // tweens made by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active[i];
        TweenRecord& r = Record(index);
        if (r.state != TweenState::Alive || r.nested) continue;
        // Destroyed objects are deleted at the end of a frame: from then on their handles
        // resolve to nothing, and their tweens go without a word (paused ones too).
        if (!TreeIsAlive(index)) {
            KillRecord(index, false);
            continue;
        }
        if (r.paused || r.createdFrame == frame) continue;
        const double dt = r.unscaled ? unscaled : scaled;
        if (dt <= 0.0 && r.started) continue; // frozen: nothing would change
        const std::uint32_t generation = r.generation;
        if (Goto(index, r.position + dt) && r.generation == generation && r.completed)
            KillRecord(index, true);
    }
    Compact();
}

bool TweenService::TreeIsAlive(std::uint32_t index) const {
    const TweenRecord& r = Record(index);
    if (!TweenEvaluator::HasLiveObjects(r)) return false;
    if (r.motion != TweenMotion::Sequence) return true; // leaves the cold list untouched
    for (const SequenceChild& child : r.children)
        if (!TreeIsAlive(child.index)) return false;
    return true;
}

// [SECTION] timeline

bool TweenService::Fire(std::uint32_t index, TweenCallback TweenRecord::*callback) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    if (!(r.*callback)) return r.state == TweenState::Alive;
    // Held outside the record while it runs, so that it may replace itself.
    TweenCallback call = std::move(r.*callback);
    call();
    const bool alive = r.generation == generation && r.state == TweenState::Alive;
    if (alive && !(r.*callback)) r.*callback = std::move(call);
    return alive;
}

bool TweenService::Startup(std::uint32_t index) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    if (r.motion != TweenMotion::Sequence) TweenEvaluator::CaptureStart(r); // a getter is the caller's code
    r.started = true;
    if (r.generation != generation) return false;
    return Fire(index, &TweenRecord::onStart);
}

bool TweenService::Goto(std::uint32_t index, double position) {
    TweenRecord& r = Record(index);
    // A sequence's length is settled when it first plays: everything is added by then.
    if (r.motion == TweenMotion::Sequence && !r.started) r.duration = static_cast<float>(LengthOf(index));
    position = std::max(0.0, position);
    if (!r.endless()) {
        const double end = r.delay + r.fullDuration();
        if (position > end || end - position < kEndSnap) position = end;
    }
    const double previous = r.position;
    r.position = position;
    if (position < r.delay) {
        // Back into the delay (a restart, or a sequence moving backwards): back to the start.
        if (!r.started || previous < r.delay) return true;
        r.completed = false;
        r.completedLoops = 0;
        return ApplyAt(index, 0, 0.0);
    }
    if (!r.started && !Startup(index)) return false;
    return PlayLoops(index, position - r.delay, position >= previous);
}

bool TweenService::PlayLoops(std::uint32_t index, double elapsed, bool forward) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    auto alive = [&] { return r.generation == generation && r.state == TweenState::Alive; };
    const double d = r.duration;
    if (!forward) {
        // Only a restart or a sequence playing backwards goes here: values, no callbacks.
        r.completed = false;
        if (d <= 0.0) {
            r.completedLoops = 0;
            return true;
        }
        r.completedLoops = static_cast<int>(std::floor(elapsed / d));
        if (!r.endless()) r.completedLoops = std::min(r.completedLoops, r.loops - 1);
        return ApplyAt(index, r.completedLoops, elapsed - r.completedLoops * d);
    }
    if (d <= 0.0) {
        // No time to play: every loop ends at once (an endless one, one loop per frame).
        if (r.completed) return true;
        const int last = r.endless() ? r.completedLoops : r.loops - 1;
        if (!ApplyAt(index, last, 0.0) || !Fire(index, &TweenRecord::onUpdate)) return false;
        while (r.completedLoops < last) {
            ++r.completedLoops;
            if (!Fire(index, &TweenRecord::onStepComplete)) return false;
        }
        if (r.endless()) {
            ++r.completedLoops;
            return Fire(index, &TweenRecord::onStepComplete);
        }
        r.completed = true;
        r.completedLoops = r.loops;
        return Fire(index, &TweenRecord::onStepComplete) && Fire(index, &TweenRecord::onComplete);
    }
    const double full = r.fullDuration();
    const bool atEnd = !r.endless() && elapsed >= full;
    int loop = 0;
    double local = elapsed; // most tweens play one loop: no division
    if (atEnd) {
        loop = r.loops - 1;
        local = d;
    } else if (elapsed >= d) {
        loop = static_cast<int>(std::floor(elapsed / d));
        local = elapsed - loop * d;
    }
    while (r.completedLoops < loop) {
        const int finished = r.completedLoops;
        if (!ApplyAt(index, finished, d)) return false;
        r.completedLoops = finished + 1;
        if (!Fire(index, &TweenRecord::onStepComplete)) return false;
        if (r.motion == TweenMotion::Sequence && r.loopType != LoopType::Yoyo && !RewindChildren(index))
            return false;
    }
    if (!ApplyAt(index, loop, local) || !Fire(index, &TweenRecord::onUpdate)) return false;
    if (atEnd && !r.completed) {
        r.completed = true;
        r.completedLoops = r.loops;
        if (!Fire(index, &TweenRecord::onStepComplete) || !Fire(index, &TweenRecord::onComplete))
            return false;
    }
    return alive();
}

bool TweenService::ApplyAt(std::uint32_t index, int loop, double local) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    if (r.motion == TweenMotion::Callback) return true;
    if (r.motion == TweenMotion::Sequence) {
        const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
        const double d = r.duration;
        if (!r.useCurve && r.ease == Ease::Linear) return SequenceTo(index, backwards ? d - local : local);
        float fraction = d > 0.0 ? static_cast<float>(local / d) : 1.0f;
        if (backwards) fraction = 1.0f - fraction;
        const float eased = std::clamp(TweenEvaluator::Eased(r, fraction), 0.0f, 1.0f);
        return SequenceTo(index, d * eased);
    }
    TweenEvaluator::Apply(r, loop, local); // a setter is the caller's code
    return r.generation == generation && r.state == TweenState::Alive;
}

// [SECTION] sequences

double TweenService::LengthOf(std::uint32_t index) const {
    const TweenRecord& r = Record(index);
    if (r.motion != TweenMotion::Sequence || r.started) return r.duration;
    double length = r.buildEnd; // intervals count even with nothing after them
    for (const SequenceChild& child : r.children)
        length = std::max(length, child.at + SpanOf(child.index));
    return length;
}

double TweenService::SpanOf(std::uint32_t index) const {
    const TweenRecord& r = Record(index);
    return r.delay + LengthOf(index) * std::max(1, r.loops);
}

bool TweenService::SequenceTo(std::uint32_t index, double time) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    const double previous = r.sequenceTime;
    r.sequenceTime = time;
    const size_t count = r.children.size();
    // Forward in the order added, backward in reverse, so that of two tweens on one value the
    // later one wins going forward and the earlier one's start is what remains going back.
    if (time >= previous) {
        for (size_t i = 0; i < count; ++i) {
            const SequenceChild child = r.children[i];
            // Within the end snap: a callback placed at the very end sits at a sum of doubles
            // that the float length of the sequence may fall just short of.
            if (time + kEndSnap < child.at || Record(child.index).completed) continue;
            Goto(child.index, time - child.at);
            if (r.generation != generation) return false;
        }
    } else {
        for (size_t i = count; i-- > 0;) {
            const SequenceChild child = r.children[i];
            if (Record(child.index).position <= 0.0 || time >= child.at + SpanOf(child.index)) continue;
            Goto(child.index, std::max(0.0, time - child.at));
            if (r.generation != generation) return false;
        }
    }
    return r.state == TweenState::Alive;
}

bool TweenService::RewindChildren(std::uint32_t index) {
    TweenRecord& r = Record(index);
    const std::uint32_t generation = r.generation;
    for (size_t i = r.children.size(); i-- > 0;) {
        const std::uint32_t child = r.children[i].index;
        if (Record(child).position > 0.0) Goto(child, 0.0);
        if (r.generation != generation) return false;
        Record(child).completed = false;
    }
    r.sequenceTime = 0.0;
    return true;
}

void TweenService::AddToSequence(std::uint32_t sequence, double at, const Tween& tween, bool setsJoinPoint) {
    TweenRecord& seq = Record(sequence);
    if (seq.started) {
        WarnOnce(warnedSequencePlaying,
                 "a sequence takes nothing more once it plays; what was added plays on its own");
        return;
    }
    TweenRecord* child = Resolve(tween);
    if (!child) {
        WarnOnce(warnedStaleChild,
                 "a sequence was given a tween that ended or belongs to another scene; it was left out");
        return;
    }
    bool cycle = tween.recordIndex == sequence;
    for (const TweenRecord* p = &seq; p->nested && !cycle; p = &Record(p->parent))
        cycle = p->parent == tween.recordIndex;
    if (cycle || child->nested || child->started || child->position > 0.0) {
        WarnOnce(warnedTakenChild, "a sequence was given a tween that already plays, or one that holds the "
                                   "sequence; it was left out");
        return;
    }
    if (child->endless()) {
        WarnOnce(warnedEndlessChild, "an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    child->nested = true;
    child->parent = sequence;
    seq.children.push_back({tween.recordIndex, at});
    seq.buildEnd = std::max(seq.buildEnd, at + SpanOf(tween.recordIndex));
    if (setsJoinPoint) seq.lastInsertAt = at;
}

void TweenService::AddCallback(std::uint32_t sequence, double at, TweenCallback callback) {
    TweenRecord& seq = Record(sequence);
    if (seq.started) {
        WarnOnce(warnedSequencePlaying,
                 "a sequence takes nothing more once it plays; what was added plays on its own");
        return;
    }
    const std::uint32_t index = Allocate();
    TweenRecord& r = Record(index);
    r.motion = TweenMotion::Callback;
    r.onComplete = std::move(callback);
    r.nested = true;
    r.parent = sequence;
    seq.children.push_back({index, at});
    seq.buildEnd = std::max(seq.buildEnd, at);
}

} // namespace sf
