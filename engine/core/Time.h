#pragma once
// The clocks of the frame loop, read from the engine's Clock. The loop advances them once per
// frame; everything else reads. Play time is scaled by `timeScale` and survives scene loads.

#include <cassert>
#include <cstdint>

#include "engine/core/Clock.h"

namespace sf {

class Time {
public:
    static constexpr float fixedDeltaTime = Clock::kFixedDeltaTime; // the default physics step
    static constexpr float maximumDeltaTime = Clock::kMaximumDeltaTime;

    [[nodiscard]] static float time() noexcept { return clock().time(); }                   // scaled seconds
    [[nodiscard]] static float unscaledTime() noexcept { return clock().unscaledTime(); }   // real seconds
    [[nodiscard]] static float deltaTime() noexcept { return clock().deltaTime(); }         // scaled, this frame
    [[nodiscard]] static float unscaledDeltaTime() noexcept { return clock().unscaledDeltaTime(); }
    [[nodiscard]] static float timeScale() noexcept { return clock().timeScale(); }
    [[nodiscard]] static std::int64_t frameCount() noexcept { return clock().frameCount(); }
    // Inside a fixed step `deltaTime` reads the fixed step, as the hooks expect.
    [[nodiscard]] static bool inFixedStep() noexcept { return clock().inFixedStep(); }
    // The physics step in use: fixedDeltaTime unless slow motion shortened it.
    [[nodiscard]] static float fixedStep() noexcept { return clock().fixedDeltaTime(); }

    static void SetTimeScale(float scale) noexcept { current->SetTimeScale(scale); }
    static void SetFixedStep(float seconds) noexcept { current->SetFixedDeltaTime(seconds); }

    // Frame loop only.
    static void BeginFrame(float unscaledSeconds) noexcept { current->BeginFrame(unscaledSeconds); }
    static void BeginFixedStep() noexcept { current->BeginFixedStep(); }
    static void EndFixedStep() noexcept { current->EndFixedStep(); }

    // Engine only: the clock read from now on; null detaches.
    static void Attach(Clock* clock) noexcept { current = clock; }

private:
    static const Clock& clock() noexcept {
        assert(current && "make an Engine before reading the time");
        return *current;
    }
    inline static Clock* current = nullptr;
};

} // namespace sf
