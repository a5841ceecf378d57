/*
 * Collects the overlaps of a step in found, merges them with the sorted pairs of the step before,
 * and turns the differences into events for both sides. A step runs BeginStep, AddOverlap for each
 * overlap, then EndStep; Forget may also come from inside a hook. Enter and Stay events refer to
 * their pair by index, so pairs must keep its order while events are delivered.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace sf {
namespace {

constexpr size_t kReserved = 1024; // overlaps and events a busy scene has in one step

// The handle is looked up and the pointer only compared, so a collider that is gone is not read.
bool Alive(const Collider* collider, Handle handle) noexcept {
    return Object::Resolve(handle) == static_cast<const Object*>(collider);
}

} // namespace

TriggerTracker::TriggerTracker() {
    pairs.reserve(kReserved);
    found.reserve(kReserved);
    events.reserve(kReserved);
}

size_t TriggerTracker::overlapCount() const noexcept {
    return static_cast<size_t>(
        std::count_if(pairs.begin(), pairs.end(), [](const Pair& p) { return !p.ended; }));
}

void TriggerTracker::BeginStep() {
    found.clear();
}

void TriggerTracker::AddOverlap(Collider& a, Collider& b) {
    Collider* first = &a;
    Collider* second = &b;
    if (first->serial() > second->serial()) std::swap(first, second);
    // Ordering the serials first gives one key whichever way round the pair comes: serials 7 and 3
    // always make 3 in the high half, 7 in the low.
    const std::uint64_t key = (std::uint64_t{first->serial()} << 32) | second->serial();
    found.push_back({key, first, second, first->handle(), second->handle()});
}

void TriggerTracker::EndStep() {
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(found.begin(), found.end(), byKey);
    // A pair added twice in one step would otherwise get two events.
    found.erase(
        std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        found.end());

    // Walk both sorted lists: only last step is an exit, only this step an enter, both a stay.
    size_t last = 0, now = 0;
    while (last < pairs.size() || now < found.size()) {
        // Forget has already dealt with the exit of an ended pair. Skipping it here means the same
        // pair, if found again, starts over with an Enter.
        if (last < pairs.size() && pairs[last].ended) {
            ++last;
            continue;
        }
        // With keys 2, 5 last step and 5, 9 now, the walk queues Exit for 2, Stay for 5 and Enter
        // for 9.
        const bool takeLast =
            now == found.size() || (last < pairs.size() && pairs[last].key < found[now].key);
        if (takeLast) {
            Queue(Phase::Exit, pairs[last++], -1);
        } else if (last == pairs.size() || found[now].key < pairs[last].key) {
            Queue(Phase::Enter, found[now], static_cast<std::int64_t>(now));
            ++now;
        } else {
            // Carried over by hand, since pairs in found start as not entered and Forget sends an
            // Exit only for entered ones.
            found[now].entered = true;
            Queue(Phase::Stay, found[now], static_cast<std::int64_t>(now));
            ++last;
            ++now;
        }
    }
    // Must come before Deliver: the queued indexes count positions in found, which becomes pairs
    // here.
    pairs.swap(found);
    Deliver();
}

void TriggerTracker::Forget(const Collider& collider) {
    for (Pair& p : pairs) {
        if (p.ended || (p.a != &collider && p.b != &collider)) continue;
        p.ended = true;
        // A pair whose Enter is still waiting gets no Exit; Deliver then skips that Enter because
        // the pair is ended.
        if (p.entered) Queue(Phase::Exit, p, -1);
    }
    Deliver();
}

void TriggerTracker::Queue(Phase phase, const Pair& pair, std::int64_t index) {
    events.push_back({phase, pair.a, pair.b, pair.handleA, pair.handleB, index});
}

void TriggerTracker::Deliver() {
    if (delivering) return; // the running delivery reaches what was just queued
    delivering = true;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event e = events[i]; // copied: hooks may queue more and move the list
        if (e.pair >= 0) {
            Pair& pair = pairs[static_cast<size_t>(e.pair)];
            if (pair.ended) continue;
            // Set before the hooks run, so that a hook which disables a collider still brings the
            // matching Exit.
            pair.entered = true;
        }
        if (Alive(e.a, e.handleA) && Alive(e.b, e.handleB)) Notify(*e.a, *e.b, e.phase);
        // Checked again because the hooks of the first side may have destroyed either collider.
        if (Alive(e.a, e.handleA) && Alive(e.b, e.handleB)) Notify(*e.b, *e.a, e.phase);
    }
    events.clear();
    delivering = false;
}

void TriggerTracker::Notify(Collider& self, Collider& other, Phase phase) {
    GameObject& own = self.gameObject();
    NotifyObject(own, other, phase);
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        NotifyObject(body->gameObject(), other, phase);
}

void TriggerTracker::NotifyObject(GameObject& object, Collider& other, Phase phase) {
    const auto& components = object.components();
    // The size is read anew each round, as a hook may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isActiveAndEnabled()) continue;
        switch (phase) {
        case Phase::Enter:
            c.OnTriggerEnter(other);
            break;
        case Phase::Stay:
            c.OnTriggerStay(other);
            break;
        case Phase::Exit:
            c.OnTriggerExit(other);
            break;
        }
    }
}

} // namespace sf
