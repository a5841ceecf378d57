// Advancing 10,000 running tweens: Transform moves, float value tweens and scale punches. Each
// iteration is one frame of the tween service. Every allocation in the process is counted; the
// steady state must make none (the run fails with an error otherwise).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"


namespace {

using namespace sf;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongDuration = 1000.0f; // nothing finishes while the benchmark runs

Scene& FreshScene() {
    bench::engine.Reset();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    SceneManager::EndFrame();
    return *SceneManager::activeScene();
}

// Runs frames of the service alone, after two frames that start every tween.
void RunFrames(benchmark::State& state, TweenService& service) {
    for (int i = 0; i < 2; ++i) {
        Time::BeginFrame(kFrame);
        service.AfterUpdate();
    }
    const long long before = sf::bench::allocationCount.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        Time::BeginFrame(kFrame);
        service.AfterUpdate();
        ++frames;
    }
    const long long made = sf::bench::allocationCount.load() - before;
    state.counters["tweens"] = static_cast<double>(service.activeCount());
    state.counters["allocations_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.SetItemsProcessed(frames * static_cast<std::int64_t>(service.activeCount()));
    if (made != 0) state.SkipWithError("the frame allocated");
    SceneManager::Reset();
}

void BM_MoveTransforms(benchmark::State& state) {
    Scene& scene = FreshScene();
    const auto count = static_cast<int>(state.range(0));
    TweenService& service = Tweens::ServiceOf(scene);
    service.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Transform& t = scene.CreateGameObject("mover").transform();
        t.SetPosition(Vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)));
        Tweens::Move(t, t.position() + Vec3(0, 5, 10), kLongDuration).SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, service);
}
BENCHMARK(BM_MoveTransforms)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FloatValueTweens(benchmark::State& state) {
    Scene& scene = FreshScene();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    TweenService& service = Tweens::ServiceOf(scene);
    service.Reserve(count);
    for (float& v : values)
        Tweens::To(
            scene, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kLongDuration)
            .SetEase(Ease::InOutSine)
            .OnUpdate([&v] { benchmark::DoNotOptimize(v); });
    RunFrames(state, service);
}
BENCHMARK(BM_FloatValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PunchScales(benchmark::State& state) {
    Scene& scene = FreshScene();
    const auto count = static_cast<int>(state.range(0));
    TweenService& service = Tweens::ServiceOf(scene);
    service.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Transform& t = scene.CreateGameObject("puncher").transform();
        Tweens::PunchScale(t, Vec3(0.1f), kLongDuration, 10, 1);
    }
    RunFrames(state, service);
}
BENCHMARK(BM_PunchScales)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making a tween for one object and killing it by its target among `count` live tweens, as
// every stickman a gate hands over does: the time per kill stays flat as the count grows. The
// pool holds every tween the run makes, so nothing is compacted or grown on the way.
constexpr int kKills = 20000;

void BM_KillByTarget(benchmark::State& state) {
    Scene& scene = FreshScene();
    const auto count = static_cast<int>(state.range(0));
    TweenService& service = Tweens::ServiceOf(scene);
    service.Reserve(static_cast<size_t>(count + kKills));
    for (int i = 0; i < count; ++i)
        Tweens::Move(scene.CreateGameObject("mover").transform(), Vec3(1.0f), kLongDuration);
    Transform& victim = scene.CreateGameObject("victim").transform();
    for (auto _ : state) {
        Tweens::Move(victim, Vec3(2.0f), kLongDuration);
        benchmark::DoNotOptimize(Tweens::Kill(victim));
    }
    state.counters["tweens"] = static_cast<double>(count);
    SceneManager::Reset();
}
BENCHMARK(BM_KillByTarget)->Arg(100)->Arg(10000)->Arg(100000)->Iterations(kKills)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
