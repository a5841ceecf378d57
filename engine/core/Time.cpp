/*
 * Keeps scaled and unscaled time in a private state and copies it to a float view for readers. The
 * functions that change the state finish by publishing, otherwise readers would see old values. A
 * fixed step is a bracket inside a frame: it swaps the delta time and puts the frame's own back at
 * the end.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace sf {

struct Time::Clock {
    double time = 0, unscaledTime = 0; // doubles inside so long runs keep their precision
    float deltaTime = 0, unscaledDeltaTime = 0, frameDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

Time::View Time::clock{0, 0, 0, 0, 1, 0, false};

Time::Clock& Time::State() noexcept {
    static Clock clockState;
    return clockState;
}

// A negative scale becomes 0, so play time can stop but not run backward. The current delta time
// is left alone; the new scale counts from the next BeginFrame.
void Time::SetTimeScale(float scale) noexcept {
    State().timeScale = std::max(0.0f, scale);
    Publish();
}

void Time::BeginFrame(float unscaledSeconds) noexcept {
    // A long stall is cut to the maximum, and unscaled time advances by the cut value too.
    const float dt = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime);
    State().unscaledDeltaTime = dt;
    State().frameDeltaTime = dt * State().timeScale;
    State().deltaTime = State().frameDeltaTime;
    State().unscaledTime += dt;
    State().time += State().frameDeltaTime;
    ++State().frameCount;
    Publish();
}

void Time::BeginFixedStep() noexcept {
    State().inFixedStep = true;
    State().deltaTime = fixedDeltaTime;
    Publish();
}

void Time::EndFixedStep() noexcept {
    State().inFixedStep = false;
    // frameDeltaTime still holds the value from BeginFrame, however many fixed steps ran.
    State().deltaTime = State().frameDeltaTime;
    Publish();
}

void Time::Reset() noexcept {
    State() = Clock{};
    Publish();
}

void Time::Publish() noexcept {
    const Clock& state = State();
    clock.time = static_cast<float>(state.time);
    clock.unscaledTime = static_cast<float>(state.unscaledTime);
    clock.deltaTime = state.deltaTime;
    clock.unscaledDeltaTime = state.unscaledDeltaTime;
    clock.timeScale = state.timeScale;
    clock.frameCount = state.frameCount;
    clock.inFixedStep = state.inFixedStep;
}

} // namespace sf
