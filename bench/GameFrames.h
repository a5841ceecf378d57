#pragma once
// What the game benchmarks share: a clean world, one frame as the app runs it, a finger that
// sweeps the screen, and the measured steady state with its allocations per frame.

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <valgrind/callgrind.h>

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSource.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"

namespace sf::bench {

// One finger down, sweeping across the screen and back every second.
class SweepingFinger final : public InputSource {
public:
    void Feed(InputQueue& queue, std::int64_t frame, float) override {
        const float x = 270.0f + 250.0f * std::sin(static_cast<float>(frame) * 0.105f);
        if (!down)
            queue.PointerDown(1, {x, 300.0f});
        else
            queue.PointerMove(1, {x, 300.0f});
        down = true;
    }

private:
    bool down = false;
};

inline void Frame() {
    Input::BeginFrame();
    SceneManager::Tick(1.0f / 60.0f);
    SceneManager::EndFrame();
}

inline void ResetWorld() {
    Log::SetConsole(false);
    engine.Reset();
    (void)Prefs::OpenInMemory();
}

inline void CloseWorld() {
    Input::SetSource(nullptr);
    SceneManager::Reset();
    Prefs::Close();
}

// Runs `warmUp` frames, then times one frame per iteration and reports the allocations per frame.
// Under callgrind started with --collect-atstart=no only the measured frames are counted.
inline void MeasureFrames(benchmark::State& state, int warmUp) {
    for (int i = 0; i < warmUp; ++i) Frame();
    long long frames = 0;
    const long long allocationsBefore = allocationCount.load();
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    CALLGRIND_TOGGLE_COLLECT;
    const long long allocations = allocationCount.load() - allocationsBefore;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

} // namespace sf::bench
