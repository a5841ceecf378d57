// Building a level from its file to an initialised scene, with the real templates, the
// environment's scenery and the runner, whose weapon ladder the level's initialisation makes:
// the budget is 1.5 ms. Shipped levels 5, 7 and 71 (the largest: 640 m, the most objects), and
// level 5 copied end to end 1, 2 and 3 times (the longest road allowed) ending in the breakable
// course, whose build time must grow no faster than its length. A player goes from level to
// level in one run, so a build after the first shares the merged scenery of its theme; the
// "first" runs forget it before each build, as at the run's first level. Under callgrind
// started with --collect-atstart=no only the builds are counted.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/CopiedLevel.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SceneController.h"
#include "game/level/EnvironmentManager.h"
#include "game/level/LevelGenerator.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/EnvironmentScenery.h"
#include "game/templates/EnvironmentTheme.h"
#include "game/templates/LevelTemplates.h"
#include "game/templates/RunnerTemplate.h"
#include "game/templates/SceneryCache.h"
#include "game/weapons/GunManager.h"

namespace sf::bench {
namespace {

using namespace sf::game;
namespace fs = std::filesystem;

const std::string kContent = SF_SOURCE_DIR "/content";
constexpr int kLongLevel = 5; // one of the levels that stay as they are

// Builds level `level` of `levelsFolder` (which holds LevelsData/) once per iteration.
void MeasureBuilds(benchmark::State& state, const std::string& levelsFolder, int level, bool firstOfRun = false) {
    Log::SetConsole(false);
    engine.Reset();
    (void)Prefs::OpenInMemory();
    LevelData data;
    if (!Json::Load(levelsFolder + "/LevelsData/" + std::to_string(level) + ".json", data)) {
        state.SkipWithError("the level file did not read");
        return;
    }
    Application::SetContentFolder(kContent);
    const RunnerSettings runner = RunnerSettings::Load(kContent);
    const EnvironmentThemes themes = EnvironmentThemes::Load(kContent);
    SceneManager::Register("Game", [&runner, &themes](Scene& s) {
        GameObject& managers = s.CreateGameObject("Managers");
        managers.AddComponent<SceneController>();
        managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
        EnvironmentScenery::Supply(managers.AddComponent<EnvironmentManager>(), themes);
        RunnerTemplate::Build(s, runner);
    });
    LevelGenerator* generator = nullptr;
    // A fresh game scene with the generator, as the level manager hands it a level.
    const auto ready = [&generator, &levelsFolder, &data] {
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        if (!generator) {
            generator = &SceneManager::activeScene()->CreateGameObject("LevelGenerator").AddComponent<LevelGenerator>();
            generator->shippedDataFolder = levelsFolder;
            LevelTemplates::Supply(*generator);
        }
        // No level manager here: the ladder takes the level's height from the file directly.
        GunManager::Instance()->maxGunIndex = data.levelInfoData.maxGunIndex;
    };
    // The run's first level, unmeasured: every measured build comes after one, as in play.
    ready();
    if (!generator->LoadLevel(level)) {
        state.SkipWithError("the level did not build");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        if (firstOfRun) SceneryCache::Clear();
        state.ResumeTiming();
        CALLGRIND_TOGGLE_COLLECT;
        const bool built = generator->LoadLevel(level);
        CALLGRIND_TOGGLE_COLLECT;
        if (!built) state.SkipWithError("the level did not build");
    }
    state.counters["level"] = level;
    state.counters["objects"] = static_cast<double>(SceneManager::activeScene()->objectCount());
    state.counters["weapons"] = static_cast<double>(GunManager::Instance()->guns.size());
    SceneManager::Reset();
    Prefs::Close();
}

void BM_BuildShippedLevel(benchmark::State& state) { MeasureBuilds(state, kContent, static_cast<int>(state.range(0))); }
void BM_BuildFirstShippedLevel(benchmark::State& state) {
    MeasureBuilds(state, kContent, static_cast<int>(state.range(0)), true);
}

// A folder whose LevelsData/ holds level kLongLevel copied `copies` times, ending in the course.
std::string FolderWithLongLevel(int copies) {
    LevelData level;
    if (!LevelData::Load(kContent + "/LevelsData/" + std::to_string(kLongLevel) + ".json", level)) return {};
    LevelData copied = CopiedLevel(level, copies);
    copied.finishData.finishType = FinishType::Breakable;
    const fs::path folder = fs::temp_directory_path() / ("stickforge-bench-build-" + std::to_string(copies));
    fs::remove_all(folder);
    fs::create_directories(folder / "LevelsData");
    std::ofstream(folder / "LevelsData" / (std::to_string(kLongLevel) + ".json")) << copied.Serialise();
    return folder.string();
}

void BM_BuildLongLevel(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const std::string folder = FolderWithLongLevel(copies);
    if (folder.empty()) {
        state.SkipWithError("the level did not read");
        return;
    }
    MeasureBuilds(state, folder, kLongLevel);
    state.counters["copies"] = copies;
    fs::remove_all(folder);
}

BENCHMARK(BM_BuildShippedLevel)->Arg(5)->Arg(7)->Arg(71)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFirstShippedLevel)->Arg(71)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLongLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
