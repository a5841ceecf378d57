#pragma once
// Runs posted tasks one after another on a thread of its own, so the caller never waits for
// them (a file append, say). The browser page has no threads: there each task runs at once on
// the caller's thread, which costs little as its files live in memory.

#include <functional>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace sf {

class TaskThread {
public:
    TaskThread();
    ~TaskThread(); // runs what is posted, then stops
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    void Post(std::function<void()> task);
    // Returns once every task posted before it has run.
    void Drain();

#ifndef __EMSCRIPTEN__
private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake, drained;
    std::deque<std::function<void()>> tasks;
    bool running = false;
    bool stopping = false;
    std::thread worker; // last: it starts once everything above exists
#endif
};

} // namespace sf
