/*
 * Keeps scaled and real time, advanced once per BeginFrame. BeginFixedStep and EndFixedStep
 * bracket a physics step: between them deltaTime() reports the fixed step, afterwards the frame's
 * step again.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace sf {

void Clock::SetTimeScale(float timeScale) noexcept { scale = std::max(0.0f, timeScale); }

void Clock::SetFixedDeltaTime(float seconds) noexcept {
    // A NaN would stop the physics for good: it falls back to the default.
    fixedStepSeconds = seconds == seconds ? std::clamp(seconds, kSmallestFixedDeltaTime, kFixedDeltaTime) : kFixedDeltaTime;
}

void Clock::BeginFrame(float unscaledSeconds) noexcept {
    // A 2 s stall at scale 0.5 adds 1/3 s of real time and 1/6 s of play time.
    realDeltaTime = std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime);
    frameDeltaTime = realDeltaTime * scale;
    stepDeltaTime = frameDeltaTime;
    realTime += realDeltaTime;
    scaledTime += frameDeltaTime;
    ++frames;
}

void Clock::BeginFixedStep() noexcept {
    fixedStep = true;
    stepDeltaTime = fixedStepSeconds;
}

void Clock::EndFixedStep() noexcept {
    fixedStep = false;
    stepDeltaTime = frameDeltaTime;
}

} // namespace sf
