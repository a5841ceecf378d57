/*
 * Runs posted tasks in order on one worker, or directly inside Post under Emscripten. The mutex
 * guards the queue and both flags; one condition wakes the worker, the other wakes those waiting
 * in Drain.
 */
#include "engine/core/TaskThread.h"

#include <utility>

namespace sf {

#ifdef __EMSCRIPTEN__

TaskThread::TaskThread() = default;

TaskThread::~TaskThread() = default;

void TaskThread::Post(std::function<void()> task) { task(); }

void TaskThread::Drain() {}

#else

TaskThread::TaskThread() : worker([this] { Run(); }) {}

TaskThread::~TaskThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void TaskThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

// Must not be called from a task: `running` stays true until that task returns, so the wait would
// not end.
void TaskThread::Drain() {
    std::unique_lock lock(mutex);
    drained.wait(lock, [this] { return tasks.empty() && !running; });
}

void TaskThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !tasks.empty(); });
        if (tasks.empty()) break; // stopping, with nothing left to run
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        running = true;
        // Unlocked while the task runs, so other threads, and the task itself, can post meanwhile.
        lock.unlock();
        task();
        lock.lock();
        running = false;
        drained.notify_all();
    }
    drained.notify_all();
}

#endif

} // namespace sf
