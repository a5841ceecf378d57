// One frame of input processing with ten fingers on the screen: raw events in, phases out.
#include <benchmark/benchmark.h>

#include <climits>

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/input/ScriptedInput.h"

namespace sf::bench {
namespace {

constexpr int kFingers = static_cast<int>(InputState::kMaxTouches);

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount.load() - before) / static_cast<double>(state.iterations());
}

// Ten fingers held down, each moving every frame, plus a key and the mouse.
void BM_InputFrameTenTouchesMoving(benchmark::State& state) {
    InputState input;
    InputQueue queue;
    for (int f = 0; f < kFingers; ++f) queue.PointerDown(1000 + f, {10.0f * static_cast<float>(f), 100.0f});
    input.BeginFrame(queue);
    queue.Clear();
    float y = 100.0f;
    const long long before = allocationCount.load();
    for (auto _ : state) {
        y += 1.0f;
        for (int f = 0; f < kFingers; ++f) queue.PointerMove(1000 + f, {10.0f * static_cast<float>(f), y});
        queue.MouseMove({5.0f, y});
        queue.KeyDown(Key::Space);
        input.BeginFrame(queue);
        queue.Clear();
        benchmark::DoNotOptimize(input.GetTouch(kFingers - 1).deltaPosition);
    }
    ReportAllocations(state, before);
}

// Ten taps a frame: every frame ten touches begin while the last frame's ten end and are removed.
void BM_InputFrameTenTapsEveryFrame(benchmark::State& state) {
    InputState input;
    InputQueue queue;
    const long long before = allocationCount.load();
    for (auto _ : state) {
        for (int f = 0; f < kFingers; ++f) {
            queue.PointerDown(f, {1.0f, 2.0f});
            queue.PointerUp(f, {1.0f, 2.0f});
        }
        input.BeginFrame(queue);
        queue.Clear();
        benchmark::DoNotOptimize(input.touchCount());
    }
    ReportAllocations(state, before);
}

// The whole front as the frame loop runs it: a script drags ten fingers, Input::BeginFrame applies them.
void BM_InputFrontScriptedTenDrags(benchmark::State& state) {
    engine.Reset();
    ScriptedInput script;
    for (int f = 0; f < kFingers; ++f) {
        const float x = 50.0f * static_cast<float>(f);
        script.Press(AtFrame(1), {x, 0.0f}, f).DragTo(AtFrame(2), {x, 1.0e6f}, INT_MAX, f);
    }
    Input::SetSource(&script);
    for (int i = 0; i < 2; ++i) {
        Time::BeginFrame(1.0f / 60.0f);
        Input::BeginFrame();
    }
    const long long before = allocationCount.load();
    for (auto _ : state) {
        Time::BeginFrame(1.0f / 60.0f);
        Input::BeginFrame();
        benchmark::DoNotOptimize(Input::GetTouch(0).position);
    }
    ReportAllocations(state, before);
    engine.Reset();
}

BENCHMARK(BM_InputFrameTenTouchesMoving)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_InputFrameTenTapsEveryFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_InputFrontScriptedTenDrags)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
