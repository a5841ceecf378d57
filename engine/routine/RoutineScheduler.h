#pragma once
// Runs the routines of one scene. Routines are resumed once a frame, in the order they were
// started, after `Update`. Stopping a routine (directly, by owner, or all) is safe at any time,
// even from inside the routine itself: its frame is freed once it is no longer running.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace sf {

// Names one started routine; 0 is none. Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] explicit operator bool() const noexcept { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct RoutineState {
    std::uint64_t id = 0;
    std::uint64_t owner = 0;              // whoever started it, for StopAllOwnedBy
    Routine::Handle root;
    coro::coroutine_handle<> current;      // innermost awaited routine: the one to resume
    RoutineWait wait;
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait. Returns a null handle if it already finished.
    RoutineHandle Start(Routine routine, std::uint64_t owner = 0);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(std::uint64_t owner);
    void StopAll();
    // Hands the routines of `owner` to another scheduler (an object moving between scenes).
    void TransferOwnedBy(std::uint64_t owner, RoutineScheduler& destination);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] size_t runningCount() const;

    // Frame loop: resume every routine whose wait is over.
    void Tick();

private:
    void Resume(RoutineState& state);
    static bool IsDue(const RoutineState& state);
    void Collect();

    std::vector<std::unique_ptr<RoutineState>> states;
    std::vector<std::unique_ptr<RoutineState>> spare; // reused, so starting a routine does not allocate
    std::uint64_t nextId = 1;
    int ticking = 0;
};

} // namespace sf
