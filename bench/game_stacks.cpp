// The runner steering with a line of parts pushed ahead of it (the per-frame placement of every
// part and their trigger volumes riding along) and a full pile of crates on top. Reports the time
// of one frame and the heap allocations per frame (the budget is none), for a short and a long line.
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSource.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/objects/ForwardStack.h"
#include "game/objects/VerticalStack.h"
#include "game/player/RunnerSettings.h"
#include "game/templates/RunnerTemplate.h"
#include "game/templates/StackTemplates.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace sf::bench {
namespace {

using namespace sf::game;

constexpr int kCrates = 8;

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

void Frame() {
    Input::BeginFrame();
    SceneManager::Tick(1.0f / 60.0f);
    SceneManager::EndFrame();
}

void BM_StacksFrame(benchmark::State& state) {
    const int partCount = static_cast<int>(state.range(0));
    Log::SetConsole(false);
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Physics::Reset();
    (void)Prefs::OpenInMemory();
    const RunnerSettings settings = RunnerSettings::Load(SF_SOURCE_DIR "/content");
    SceneManager::Register("Stacks", [&settings, partCount](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>();
        GameObject& rig = RunnerTemplate::Build(s, settings);
        VerticalStack& pile =
            StackTemplates::AddVerticalStack(rig.transform().Find("Player")->gameObject(), kCrates);
        ForwardStack& line = StackTemplates::AddForwardStack(s);
        for (int i = 0; i < kCrates; ++i)
            pile.AddToStack(
                s.Instantiate(StackTemplates::StackableCrate(), Vec3(0.0f), kIdentityRotation).transform());
        for (int i = 0; i < partCount; ++i)
            line.AddPart(s.Instantiate(StackTemplates::StackPart(), Vec3(0.0f, 1.0f, 0.0f), kIdentityRotation)
                             .transform());
    });
    SceneManager::LoadScene("Stacks");
    SceneManager::EndFrame();
    SweepingFinger finger;
    Input::SetSource(&finger);
    GameManager::Instance()->StartLevel();
    for (int i = 0; i < 120; ++i)
        Frame(); // past the landings, the scale waves and the first frames' one-off work

    long long frames = 0;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    const long long allocations = allocationCount.load() - allocationsBefore;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["parts"] = static_cast<double>(ForwardStack::Instance()->CollectedStackParts.size());
    Input::SetSource(nullptr);
    SceneManager::Reset();
    Prefs::Close();
}
BENCHMARK(BM_StacksFrame)->Arg(10)->Arg(40);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
