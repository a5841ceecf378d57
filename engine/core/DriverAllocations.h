#pragma once
// While one is alive, what this thread allocates is not reported by the leak checker of
// sanitizer builds (and nothing changes in other builds). For calls into SDL's video and the GL
// driver, which keep per-process state they never free: starting video, creating a context,
// drawing (the driver builds its pipelines on first use). Keep the scope to those calls.

namespace sf {

class DriverAllocations {
public:
    DriverAllocations() noexcept;
    ~DriverAllocations();
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace sf
