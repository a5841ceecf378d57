// The runner in steady state: a finger sweeping left and right while the rig runs down the
// road, steering, yaw and the trigger volume's contacts with nothing. Reports the time of one
// frame and the heap allocations per frame (the budget is none).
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
#include "game/player/LinearCharacterController.h"
#include "game/player/RunnerSettings.h"
#include "game/templates/RunnerTemplate.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace sf::bench {
namespace {

using namespace sf::game;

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

void BM_RunnerFrame(benchmark::State& state) {
    Log::SetConsole(false);
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Physics::Reset();
    (void)Prefs::OpenInMemory();
    const RunnerSettings settings = RunnerSettings::Load(SF_SOURCE_DIR "/content");
    SceneManager::Register("Runner", [&settings](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>();
        RunnerTemplate::Build(s, settings);
    });
    SceneManager::LoadScene("Runner");
    SceneManager::EndFrame();
    SweepingFinger finger;
    Input::SetSource(&finger);
    GameManager::Instance()->StartLevel();
    for (int i = 0; i < 120; ++i)
        Frame(); // past the first frames' one-off work

    long long frames = 0;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    const long long allocations = allocationCount.load() - allocationsBefore;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["x"] = LinearCharacterController::Instance()->GetXPos();
    Input::SetSource(nullptr);
    SceneManager::Reset();
    Prefs::Close();
}
BENCHMARK(BM_RunnerFrame);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
