#pragma once
// The clocks of one engine: play time scaled by `timeScale`, real time, this frame's step and the
// frame count. The engine owns one; Time reads it.

#include <cstdint>

namespace sf {

class Clock {
public:
    static constexpr float kFixedDeltaTime = 1.0f / 60.0f; // seconds per physics step, by default
    // The shortest step a change may ask for: a step that tiny at full speed would run hundreds a frame.
    static constexpr float kSmallestFixedDeltaTime = kFixedDeltaTime / 20.0f;
    // Longest frame accepted; a stall beyond it is not replayed as many fixed steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    [[nodiscard]] float time() const noexcept { return static_cast<float>(scaledTime); }
    [[nodiscard]] float unscaledTime() const noexcept { return static_cast<float>(realTime); }
    [[nodiscard]] float deltaTime() const noexcept { return stepDeltaTime; }
    [[nodiscard]] float unscaledDeltaTime() const noexcept { return realDeltaTime; }
    [[nodiscard]] float timeScale() const noexcept { return scale; }
    [[nodiscard]] std::int64_t frameCount() const noexcept { return frames; }
    [[nodiscard]] bool inFixedStep() const noexcept { return fixedStep; }
    [[nodiscard]] float fixedDeltaTime() const noexcept { return fixedStepSeconds; }

    void SetTimeScale(float timeScale) noexcept; // clamped to >= 0
    // Play-time seconds per physics step, clamped to kSmallestFixedDeltaTime..kFixedDeltaTime.
    void SetFixedDeltaTime(float seconds) noexcept;
    void BeginFrame(float unscaledSeconds) noexcept;
    void BeginFixedStep() noexcept;
    void EndFixedStep() noexcept;

private:
    double scaledTime = 0, realTime = 0; // doubles so long runs keep their precision
    float stepDeltaTime = 0, realDeltaTime = 0, frameDeltaTime = 0;
    float scale = 1;
    float fixedStepSeconds = kFixedDeltaTime;
    std::int64_t frames = 0;
    bool fixedStep = false;
};

} // namespace sf
