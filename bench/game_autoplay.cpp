// The bot's judgement at a busy stretch of demo level 4 (a wall of blocks, coins, a gate pair and
// obstacles within sight): reading the runner and what lies ahead from the scene, then planning
// the lane; and the planning alone. Reports the time of one decision and the heap allocations
// per decision (the budget is none).
#include "bench/GameFrames.h"
#include "engine/platform/Application.h"
#include "game/bot/RoadPlanner.h"
#include "game/bot/RoadScanner.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/level/LevelGenerator.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/LevelTemplates.h"
#include "game/templates/RunnerTemplate.h"

#include <vector>

namespace sf::bench {
namespace {

using namespace sf::game;

constexpr float kBusyStretch = 84.0f; // z of the runner: the wall at 96 and the gate at 120 ahead

// Demo level 4 built around the runner at the busy stretch; false when the level file is missing.
bool BuildBusyStretch() {
    ResetWorld();
    Application::SetContentFolder(SF_SOURCE_DIR "/content");
    LevelData level;
    if (!LevelData::Load(SF_SOURCE_DIR "/content/LevelsData/4.json", level)) return false;
    SceneManager::Register("Level", [&level](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
        RunnerSettings settings = RunnerSettings::Load(Application::contentFolder());
        settings.startPosition.z = kBusyStretch;
        RunnerTemplate::Build(s, settings);
        LevelGenerator& generator = s.CreateGameObject("Level Generator").AddComponent<LevelGenerator>();
        LevelTemplates::Supply(generator);
        generator.BuildLevel(level, "4");
    });
    SceneManager::LoadScene("Level");
    SceneManager::EndFrame();
    Frame();
    return true;
}

void TearDown() {
    CloseWorld();
    engine.Reset();
}

void BM_AutoPlayerDecision(benchmark::State& state) {
    if (!BuildBusyStretch()) {
        state.SkipWithError("level 4 did not load");
        return;
    }
    RoadScanner scanner;
    RunnerView view;
    std::vector<RoadThing> ahead;
    ahead.reserve(RoadScanner::kReserved);
    float x = 0.0f;
    long long decisions = 0;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        if (!scanner.ReadRunner(view)) break;
        scanner.ReadAhead(view, RoadPlanner::kLookAhead, ahead);
        x = RoadPlanner::ChooseX(view, ahead);
        benchmark::DoNotOptimize(x);
        ++decisions;
    }
    const long long allocations = allocationCount.load() - allocationsBefore;
    state.counters["allocations_per_decision"] = static_cast<double>(allocations) / static_cast<double>(decisions);
    state.counters["objects_ahead"] = static_cast<double>(ahead.size());
    TearDown();
}
BENCHMARK(BM_AutoPlayerDecision);

void BM_RoadPlannerChooseX(benchmark::State& state) {
    if (!BuildBusyStretch()) {
        state.SkipWithError("level 4 did not load");
        return;
    }
    RoadScanner scanner;
    RunnerView view;
    std::vector<RoadThing> ahead;
    ahead.reserve(RoadScanner::kReserved);
    if (!scanner.ReadRunner(view)) {
        state.SkipWithError("no runner");
        TearDown();
        return;
    }
    scanner.ReadAhead(view, RoadPlanner::kLookAhead, ahead);
    for (auto _ : state) benchmark::DoNotOptimize(RoadPlanner::ChooseX(view, ahead));
    state.counters["objects_ahead"] = static_cast<double>(ahead.size());
    TearDown();
}
BENCHMARK(BM_RoadPlannerChooseX);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
