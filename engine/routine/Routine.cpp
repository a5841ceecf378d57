/*
 * Ties coroutines to a shared RoutineState, whose `current` is the frame to resume and whose
 * `wait` says when. An awaited routine takes the state pointer of the one awaiting it and becomes
 * `current`; when it finishes, it puts its parent back and control passes straight there. The wait
 * types only record a condition through SetWait, after which control returns to whoever resumed
 * the coroutine. Frames come from a pool through the promise's operator new and delete.
 */
#include "engine/routine/Routine.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace sf {
namespace {

// Coroutine frames are small and short-lived; recycling them by size class keeps starting a
// routine from reaching the heap once the game has warmed up. Main thread only.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32; // pooled up to 2 KiB; larger frames use the heap

    void* Allocate(std::size_t size) {
        const std::size_t cls = ClassOf(size);
        if (cls >= kClasses) return ::operator new(size);
        std::vector<void*>& list = free[cls];
        if (!list.empty()) {
            void* frame = list.back();
            list.pop_back();
            return frame;
        }
        // Allocates the full size of the class, not `size`, because a later frame of the same
        // class may be larger.
        return ::operator new((cls + 1) * kGranule);
    }

    // `size` must be the one given to Allocate: it alone picks the list, or the heap.
    void Release(void* frame, std::size_t size) noexcept {
        const std::size_t cls = ClassOf(size);
        if (cls >= kClasses) {
            ::operator delete(frame);
            return;
        }
        std::vector<void*>& list = free[cls];
        if (list.size() == list.capacity()) {
            // Growing the free list may throw; then let the frame go back to the heap.
            try {
                list.reserve(list.size() * 2 + 8);
            } catch (...) {
                ::operator delete(frame);
                return;
            }
        }
        list.push_back(frame);
    }

    ~FramePool() {
        for (auto& list : free)
            for (void* frame : list) ::operator delete(frame);
    }

private:
    // Rounds up to 64-byte steps: 100 bytes gives 99 / 64 = class 1, a 128-byte block. 2048 bytes
    // is class 31, the last one pooled; 2049 is class 32.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
    std::vector<void*> free[kClasses];
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Release(frame, size); }

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Must precede the switch to the parent, or the scheduler would next resume this finished
        // child.
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    return coro::noop_coroutine();
}

// The coroutine then goes on to its final suspend, so an awaiting routine continues as if this one
// had returned.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("routine ended by an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(coro::coroutine_handle<promise_type> awaiting) noexcept {
    promise_type& child = handle.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    if (child.state) child.state->current = handle;
    // Returning the handle starts the child at once, in place of the awaiting routine.
    return handle;
}

namespace detail {

void SetWait(Routine::promise_type& promise, RoutineWait::Kind kind, double until, std::function<bool()> predicate) {
    RoutineState* state = promise.state;
    // A coroutine that was not started by a scheduler has no state to record the wait in.
    if (!state) return;
    state->wait.kind = kind;
    state->wait.until = until;
    state->wait.afterFrame = Time::frameCount();
    state->wait.predicate = std::move(predicate);
}

} // namespace detail

void Wait::await_suspend(Routine::Handle h) const {
    detail::SetWait(h.promise(), RoutineWait::Kind::PlayTime, static_cast<double>(Time::time()) + seconds, {});
}

void WaitUnscaled::await_suspend(Routine::Handle h) const {
    detail::SetWait(h.promise(), RoutineWait::Kind::UnscaledTime,
                    static_cast<double>(Time::unscaledTime()) + seconds, {});
}

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::SetWait(h.promise(), RoutineWait::Kind::NextFrame, 0, {});
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SetWait(h.promise(), RoutineWait::Kind::Predicate, 0, std::move(predicate));
}

} // namespace sf
