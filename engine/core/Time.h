#pragma once
// The clocks of the frame loop. The loop advances them once per frame; everything else reads.
// Play time is scaled by `timeScale` and survives scene loads.

#include <cstdint>

namespace sf {

class Time {
public:
    static constexpr float fixedDeltaTime = 1.0f / 60.0f; // seconds per physics step
    // Longest frame the loop accepts; a stall beyond it is not replayed as many fixed steps.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    [[nodiscard]] static float time() noexcept { return clock.time; }                     // scaled seconds
    [[nodiscard]] static float unscaledTime() noexcept { return clock.unscaledTime; }     // real seconds
    [[nodiscard]] static float deltaTime() noexcept { return clock.deltaTime; }           // scaled, this frame
    [[nodiscard]] static float unscaledDeltaTime() noexcept { return clock.unscaledDeltaTime; }
    [[nodiscard]] static float timeScale() noexcept { return clock.timeScale; }
    [[nodiscard]] static std::int64_t frameCount() noexcept { return clock.frameCount; }
    // Inside a fixed step `deltaTime` reads the fixed step, as the hooks expect.
    [[nodiscard]] static bool inFixedStep() noexcept { return clock.inFixedStep; }

    static void SetTimeScale(float scale) noexcept; // clamped to >= 0

    // Frame loop only.
    static void BeginFrame(float unscaledSeconds) noexcept;
    static void BeginFixedStep() noexcept;
    static void EndFixedStep() noexcept;
    // Back to zero, scale 1: a new process, or a new test.
    static void Reset() noexcept;

private:
    struct Clock;
    static Clock& State() noexcept;
    static void Publish() noexcept;
    struct View {
        float time, unscaledTime, deltaTime, unscaledDeltaTime, timeScale;
        std::int64_t frameCount;
        bool inFixedStep;
    };
    static View clock; // what the readers see, refreshed on every change
};

} // namespace sf
