// Building the largest shipped level from its file to an initialised scene, with the real
// templates and the runner, whose weapon ladder the level's initialisation makes: the budget is a
// quarter of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SceneController.h"
#include "game/level/LevelGenerator.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/LevelTemplates.h"
#include "game/templates/RunnerTemplate.h"
#include "game/weapons/GunManager.h"

namespace sf::bench {
namespace {

using namespace sf::game;

// The level file with the most bytes is the one with the most objects.
int LargestLevel(const std::string& folder) {
    int largest = 1;
    std::uintmax_t most = 0;
    for (int n = 1; n <= 80; ++n) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(folder + "/LevelsData/" + std::to_string(n) + ".json", error);
        if (!error && size > most) {
            most = size;
            largest = n;
        }
    }
    return largest;
}

void BM_BuildLargestLevel(benchmark::State& state) {
    Log::SetConsole(false);
    engine.Reset();
    (void)Prefs::OpenInMemory();
    const std::string content = SF_SOURCE_DIR "/content";
    const int level = LargestLevel(content);
    LevelData data;
    if (!Json::Load(content + "/LevelsData/" + std::to_string(level) + ".json", data)) {
        state.SkipWithError("the level file did not read");
        return;
    }
    Application::SetContentFolder(content);
    const RunnerSettings runner = RunnerSettings::Load(content);
    SceneManager::Register("Game", [&runner](Scene& s) {
        GameObject& managers = s.CreateGameObject("Managers");
        managers.AddComponent<SceneController>();
        managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
        RunnerTemplate::Build(s, runner);
    });
    LevelGenerator* generator = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        if (!generator) {
            generator = &SceneManager::activeScene()->CreateGameObject("LevelGenerator").AddComponent<LevelGenerator>();
            generator->shippedDataFolder = content;
            LevelTemplates::Supply(*generator);
        }
        // No level manager here: the ladder takes the level's height from the file directly.
        GunManager::Instance()->maxGunIndex = data.levelInfoData.maxGunIndex;
        state.ResumeTiming();
        if (!generator->LoadLevel(level)) state.SkipWithError("the level did not build");
    }
    state.counters["level"] = level;
    state.counters["objects"] = static_cast<double>(SceneManager::activeScene()->objectCount());
    state.counters["weapons"] = static_cast<double>(GunManager::Instance()->guns.size());
    SceneManager::Reset();
    Prefs::Close();
}

BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
