#include "engine/core/Clock.h"

#include <algorithm>

namespace sf {

void Clock::SetTimeScale(float timeScale) noexcept { scale = std::max(0.0f, timeScale); }

void Clock::BeginFrame(float unscaledSeconds) noexcept {
    realDeltaTime = std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime);
    frameDeltaTime = realDeltaTime * scale;
    stepDeltaTime = frameDeltaTime;
    realTime += realDeltaTime;
    scaledTime += frameDeltaTime;
    ++frames;
}

void Clock::BeginFixedStep() noexcept {
    fixedStep = true;
    stepDeltaTime = kFixedDeltaTime;
}

void Clock::EndFixedStep() noexcept {
    fixedStep = false;
    stepDeltaTime = frameDeltaTime;
}

} // namespace sf
