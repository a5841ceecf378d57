/*
 * Keeps each started routine in a RoutineState that moves from `states` to `spare` and back. Start
 * runs a routine to its first wait, and Tick resumes those whose wait is over. Stopping only sets
 * a flag; Collect later destroys the frames. `ticking` is above zero while any routine runs, and
 * the stop calls then leave collection to a later call, so `states` is not compacted under a loop.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sf {

RoutineScheduler::RoutineScheduler() {
    states.reserve(64);
    spare.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a root frame also destroys the Routine objects living in it, and with them the
    // frames they own.
    for (auto& state : states)
        if (state->root) state->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::uint64_t owner) {
    if (!routine.IsValid()) return {};
    std::unique_ptr<RoutineState> state;
    if (!spare.empty()) {
        state = std::move(spare.back());
        spare.pop_back();
        *state = RoutineState{};
    } else {
        state = std::make_unique<RoutineState>();
    }
    state->id = nextId++;
    state->owner = owner;
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->current = state->root;
    // The reference stays good if the routine starts others and `states` grows, because the vector
    // holds pointers to the states.
    RoutineState& started = *state;
    states.push_back(std::move(state));

    Resume(started);
    const RoutineHandle handle{started.id};
    if (started.stopped && ticking == 0) Collect();
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states)
        if (state->id == handle.id) state->stopped = true;
    if (ticking == 0) Collect();
}

void RoutineScheduler::StopAllOwnedBy(std::uint64_t owner) {
    for (auto& state : states)
        if (state->owner == owner) state->stopped = true;
    if (ticking == 0) Collect();
}

void RoutineScheduler::StopAll() {
    for (auto& state : states) state->stopped = true;
    if (ticking == 0) Collect();
}

// The states themselves do not move in memory, so the pointers to them in the promises stay valid.
// Both groups keep their order.
void RoutineScheduler::TransferOwnedBy(std::uint64_t owner, RoutineScheduler& destination) {
    auto moving = std::stable_partition(states.begin(), states.end(), [&](const auto& s) { return s->owner != owner; });
    for (auto it = moving; it != states.end(); ++it) destination.states.push_back(std::move(*it));
    states.erase(moving, states.end());
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(states.begin(), states.end(), [&](const auto& s) {
               return s->id == handle.id && !s->stopped;
           });
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->stopped; }));
}

void RoutineScheduler::Tick() {
    ++ticking;
    const size_t count = states.size(); // routines started during the tick wait for the next one
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *states[i];
        if (!state.stopped && IsDue(state)) Resume(state);
    }
    --ticking;
    Collect();
}

// The frame check comes first: a wait of 0 seconds set in frame 100 is due in frame 101 at the
// earliest. An empty predicate counts as true.
bool RoutineScheduler::IsDue(const RoutineState& state) {
    const RoutineWait& wait = state.wait;
    if (Time::frameCount() <= wait.afterFrame) return false;
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::PlayTime: return Time::time() >= wait.until;
    case RoutineWait::Kind::UnscaledTime: return Time::unscaledTime() >= wait.until;
    case RoutineWait::Kind::Predicate: return !wait.predicate || wait.predicate();
    }
    return true;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    // Raised here as well as in Tick, because Start also resumes routines outside a tick.
    ++ticking;
    state.current.resume();
    --ticking;
    state.running = false;
    // Only the root ending ends the routine; a nested one that finishes hands control to its
    // parent.
    if (state.root.done()) state.stopped = true;
}

// A stopped routine that is still running is kept, since its frame is in use. Clearing the
// predicate frees what it captured now, not when the state is reused.
void RoutineScheduler::Collect() {
    auto finished = std::stable_partition(states.begin(), states.end(), [](const auto& s) { return !s->stopped || s->running; });
    for (auto it = finished; it != states.end(); ++it) {
        (*it)->root.destroy();
        (*it)->root = {};
        (*it)->wait.predicate = nullptr;
        spare.push_back(std::move(*it));
    }
    states.erase(finished, states.end());
}

} // namespace sf
