#pragma once
// A routine is a C++20 coroutine that waits on the frame loop:
//
//   Routine Blink(Renderer* r) {
//       for (;;) { r->visible = !r->visible; co_await Wait{0.3f}; }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine runs at once up to its first wait, then the scheduler resumes it after `Update`.
// `co_await OtherRoutine()` runs the other routine to its end inside this one.

#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace sf {

struct RoutineState; // scheduler-owned: what the routine waits for

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;        // set when the routine is started or awaited
        coro::coroutine_handle<> parent;       // the routine awaiting this one, if any

        Routine get_return_object() noexcept { return Routine{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Hands control back to the awaiting routine, if any.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a pool: starting routines during play allocates nothing new.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(handle); }
    // Ownership passes to the scheduler.
    [[nodiscard]] Handle Release() noexcept { return std::exchange(handle, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) noexcept : handle(h) {}
    Handle handle;
};

// What a suspended routine waits for. The scheduler checks it once per frame.
struct RoutineWait {
    enum class Kind : std::uint8_t { NextFrame, PlayTime, UnscaledTime, Predicate };
    Kind kind = Kind::NextFrame;
    double until = 0;                 // clock value for the two time kinds
    std::int64_t afterFrame = 0;      // resume in a later frame than this one
    std::function<bool()> predicate;  // for WaitUntil
};

namespace detail {
void SetWait(Routine::promise_type& promise, RoutineWait::Kind kind, double until, std::function<bool()> predicate);
}

// Waits `seconds` of play time (scaled; paused while the time scale is 0).
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitUnscaled {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `predicate` is true (checked once a frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace sf
