// 500 animated figures of 15 bones in a person's tree, each a frame of the scene: every animator samples its clip
// (15 tracks of 16 keys) and writes its bones; every half second they all cross-fade into the
// other clip. Every allocation in the process is counted; the steady state must make none.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace sf;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBones = 15;
// A person's tree: hips, spine, head, two arms of three bones, two legs of three.
constexpr int kParent[kBones] = {-1, 0, 1, 1, 3, 4, 1, 6, 7, 0, 9, 10, 0, 12, 13};
constexpr int kKeys = 16;
constexpr int kFramesPerSwitch = 30;

std::shared_ptr<const AnimationClip> Swinging(const char* name, float amplitude) {
    auto clip = std::make_shared<AnimationClip>(name, 0.6f, true, ClipInterpolation::Linear);
    for (int b = 0; b < kBones; ++b) {
        std::vector<BoneKey> keys;
        for (int k = 0; k < kKeys; ++k) {
            const float phase = static_cast<float>(k) / kKeys;
            const float angle = amplitude * std::sin(6.2831853f * phase + static_cast<float>(b));
            keys.push_back({phase * 0.6f, {Vec3(0.0f, phase, 0.0f), EulerToQuat({angle, 0, 0}), Vec3(1.0f)}});
        }
        clip->AddTrack("Bone" + std::to_string(b), b == 0 ? kChannelAll : kChannelRotation, std::move(keys));
    }
    return clip;
}

void BM_AnimatedFigures(benchmark::State& state) {
    bench::engine.Reset();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    SceneManager::EndFrame();
    Scene& scene = *SceneManager::activeScene();
    const auto walk = Swinging("Walk", 40.0f);
    const auto wave = Swinging("Wave", 90.0f);
    std::vector<Animator*> animators;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& figure = scene.CreateGameObject("Figure");
        Transform* bones[kBones];
        for (int b = 0; b < kBones; ++b) {
            Transform* parent = kParent[b] < 0 ? &figure.transform() : bones[kParent[b]];
            bones[b] = &scene.CreateGameObject("Bone" + std::to_string(b), parent).transform();
        }
        Animator& a = figure.AddComponent<Animator>();
        a.AddClip(walk);
        a.AddClip(wave);
        animators.push_back(&a);
    }
    for (int i = 0; i < 2; ++i) SceneManager::Tick(kFrame);
    const long long before = sf::bench::allocationCount.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames % kFramesPerSwitch == 0)
            for (Animator* a : animators) a->SetTrigger(a->currentClipName() == "Walk" ? "Wave" : "Walk");
        SceneManager::Tick(kFrame);
        ++frames;
    }
    const long long made = sf::bench::allocationCount.load() - before;
    state.counters["figures"] = static_cast<double>(count);
    state.counters["allocations_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.SetItemsProcessed(frames * count);
    if (made != 0) state.SkipWithError("the frame allocated");
    SceneManager::Reset();
}
BENCHMARK(BM_AnimatedFigures)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
