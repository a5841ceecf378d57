/*
 * Turns the current clip and its play time into bone poses and writes them to the transforms.
 * Tracks are tied to bones by index when a clip is added, so playing needs no name lookups. Each
 * update goes through Step, which takes a pending trigger and moves the clocks, then Evaluate,
 * which fills `pose`, then Write. Out of view only Step runs; far away, updates in between just
 * save their time. `pose` and `fadeFrom` run parallel to `bones` and share its indices.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace sf {
namespace {

// Depth first, so a child's whole subtree is searched before its next sibling and the first match
// wins. The root itself is not tested.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        Transform& child = root.GetChild(i);
        if (child.gameObject().name() == name) return &child;
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

BonePose LocalPose(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

} // namespace

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    ClipSlot slot{std::move(clip), {}};
    BindSlot(slot);
    const int existing = FindClip(slot.clip->name());
    if (existing >= 0) {
        // The replacement keeps the old slot's index, so `current` and `pending` stay valid and a
        // playing clip goes on at the same play time.
        clips[static_cast<size_t>(existing)] = std::move(slot);
    } else {
        clips.push_back(std::move(slot));
        if (current < 0) Begin(0, 0.0f);
    }
}

bool Animator::HasClip(std::string_view name) const noexcept { return FindClip(name) >= 0; }

void Animator::Rebind() {
    // Every boneOfTrack index points into this list, so all slots must be bound again once it is
    // emptied.
    bones.clear();
    fadeDuration = 0.0f; // the outgoing pose was stored per old bone
    for (ClipSlot& slot : clips) BindSlot(slot);
}

int Animator::BoneIndex(const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    Transform* found = FindDescendant(transform(), name);
    // A bone that was not found still gets an entry, so its tracks have a valid index and later
    // clips naming it do not repeat the search. Write passes over it.
    bones.push_back({name, found, found ? LocalPose(*found) : BonePose{}});
    pose.resize(bones.size());
    fadeFrom.resize(bones.size());
    return static_cast<int>(bones.size() - 1);
}

void Animator::BindSlot(ClipSlot& slot) {
    slot.boneOfTrack.clear();
    for (const BoneTrack& track : slot.clip->tracks()) slot.boneOfTrack.push_back(BoneIndex(track.bone));
}

int Animator::FindClip(std::string_view name) const noexcept {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].clip->name() == name) return static_cast<int>(i);
    return -1;
}

int Animator::KnownClip(std::string_view name) {
    const int index = FindClip(name);
    // The name is remembered so that a trigger set every frame does not fill the log.
    if (index < 0 && std::find(reportedNames.begin(), reportedNames.end(), name) == reportedNames.end()) {
        reportedNames.emplace_back(name);
        Log::Warning("Animator on <b>" + gameObject().name() + "</b> has no clip named \"" + std::string(name) +
                     "\"; the playing clip goes on");
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = KnownClip(name);
    // The latest known name wins; an unknown one leaves an earlier trigger in place.
    if (index >= 0) pending = index;
}

void Animator::ResetTrigger(std::string_view name) {
    if (pending >= 0 && clips[static_cast<size_t>(pending)].clip->name() == name) pending = -1;
}

bool Animator::Play(std::string_view name) { return CrossFade(name, 0.0f); }

bool Animator::CrossFade(std::string_view name, float duration) {
    const int index = KnownClip(name);
    if (index < 0) return false;
    Begin(index, duration);
    return true;
}

void Animator::Begin(int clip, float duration) {
    current = clip;
    // An explicit Play or CrossFade thus overrides a trigger still waiting.
    pending = -1;
    playTime = 0.0f;
    heldSeconds = 0.0f; // time saved before the start belongs to the clip before
    fadeElapsed = 0.0f;
    fadeDuration = std::max(duration, 0.0f);
    if (fadeDuration > 0.0f) {
        for (size_t i = 0; i < bones.size(); ++i) {
            const Transform* t = bones[i].transform.Get();
            // Read from the transforms rather than from `pose`, so a fade that interrupts another,
            // or follows movement by other code, starts from what is on screen.
            fadeFrom[i] = t ? LocalPose(*t) : bones[i].rest;
        }
    }
    // Raised last, so a handler that asks for the clip name or time already gets the new clip at
    // its start.
    clipStarted.Raise(clips[static_cast<size_t>(clip)].clip->name());
}

bool Animator::Step(float seconds) {
    if (pending >= 0) {
        if (pending != current) Begin(pending, crossFadeDuration);
        pending = -1;
    }
    if (current < 0) return false;
    const float step = std::max(seconds, 0.0f);
    playTime += step * std::max(speed, 0.0f);
    // The fade runs on unscaled `step`: at speed 0.5 a 0.15 s fade still takes 0.15 s, while the
    // clip moves on 0.075 s.
    if (fadeDuration > 0.0f) fadeElapsed += step;
    return true;
}

void Animator::Advance(float seconds) {
    if (!Step(seconds)) return;
    Evaluate();
    Write();
}

bool Animator::OutOfView() const {
    return cullOutOfView && !scene().viewPoint().InView(transform().position());
}

bool Animator::Far() const {
    return cullOutOfView && !scene().viewPoint().Near(transform().position());
}

bool Animator::SkipsThisFrame() {
    // A waiting trigger forces a full update, so even a distant figure reacts without delay.
    if (!thinned || pending >= 0) return false;
    if (--framesToWrite > 0) return true;
    // From 3 the countdown skips at 2 and 1 and writes at 0, which is every third update.
    framesToWrite = kFarWriteFrames;
    return false;
}

void Animator::Evaluate() {
    // Bones the current clip has no track for must return to rest, or they would keep the pose
    // another clip left them in.
    for (size_t i = 0; i < bones.size(); ++i) pose[i] = bones[i].rest;
    const ClipSlot& slot = clips[static_cast<size_t>(current)];
    const float local = slot.clip->LocalTime(playTime);
    for (size_t track = 0; track < slot.boneOfTrack.size(); ++track) {
        const auto bone = static_cast<size_t>(slot.boneOfTrack[track]);
        pose[bone] = slot.clip->Sample(track, local, bones[bone].rest);
    }
    if (fadeDuration <= 0.0f) return;
    const float w = std::min(fadeElapsed / fadeDuration, 1.0f);
    for (size_t i = 0; i < bones.size(); ++i) pose[i] = BonePose::Blend(fadeFrom[i], pose[i], w);
    // Cleared only after the blend at full weight, when `pose` already equals the new clip's pose.
    if (w >= 1.0f) fadeDuration = 0.0f;
}

void Animator::Write() {
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* t = bones[i].transform.Get();
        if (!t) continue;
        // Each write marks the bone's whole subtree dirty: skip the channels that stand still.
        if (t->localPosition() != pose[i].position) t->SetLocalPosition(pose[i].position);
        if (t->localRotation() != pose[i].rotation) t->SetLocalRotation(pose[i].rotation);
        if (t->localScale() != pose[i].scale) t->SetLocalScale(pose[i].scale);
    }
}

const std::string& Animator::currentClipName() const noexcept {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    return current >= 0 ? clips[static_cast<size_t>(current)].clip->name() : none;
}

float Animator::clipTime() const noexcept {
    return current >= 0 ? clips[static_cast<size_t>(current)].clip->LocalTime(playTime) : 0.0f;
}

void Animator::Update() {
    // At 0.016 s a frame, two skipped updates save 0.032 s and the third plays 0.048 s at once, so
    // thinned clips keep pace.
    const float seconds = heldSeconds + (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    heldSeconds = 0.0f;
    // Out of view, the distance is looked at again only every few frames: a long level holds
    // many figures far away, and they come into view at the edge of the fog, unseen.
    if (!culled || --framesToRecheck <= 0) {
        culled = OutOfView();
        thinned = !culled && Far();
        // In view the test runs on every update; once culled, seven updates pass on the old answer
        // and the eighth tests again.
        framesToRecheck = kCullRecheckFrames;
    }
    if (!culled) {
        if (SkipsThisFrame()) heldSeconds = seconds;
        else Advance(seconds);
        return;
    }
    // Unseen, a cross-fade still ends on time: back in view the new clip shows alone.
    if (Step(seconds) && fadeDuration > 0.0f && fadeElapsed >= fadeDuration) fadeDuration = 0.0f;
}

} // namespace sf
