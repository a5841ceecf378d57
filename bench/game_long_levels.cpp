// The bot playing demo level 3 copied end to end 1, 2, 4 and 8 times, headless, from the loading
// scene until the level has ended: what one second of play costs must not grow with the level's
// length. Reports the game seconds played and how many times faster than real time they ran.
#include "bench/CopiedLevel.h"
#include "bench/GameFrames.h"
#include "engine/platform/Application.h"
#include "game/core/LevelData.h"
#include "game/scenes/GameScenes.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace sf::bench {
namespace {

using namespace sf::game;
namespace fs = std::filesystem;

constexpr int kLevel = 3; // the longest demo level whose eight copies stay within a level's longest road
constexpr int kFrameLimit = 60 * 60 * 20; // far longer than any copy lasts

// A content folder like the shipped one whose level kLevel is the copied level.
std::string ContentWithCopiedLevel(int copies) {
    const fs::path shipped = SF_SOURCE_DIR "/content";
    const fs::path folder = fs::temp_directory_path() / ("stickforge-bench-long-" + std::to_string(copies));
    fs::remove_all(folder);
    fs::create_directories(folder / "LevelsData");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "LevelsData") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    LevelData level;
    if (!LevelData::Load((shipped / "LevelsData" / (std::to_string(kLevel) + ".json")).string(), level)) return {};
    std::ofstream(folder / "LevelsData" / (std::to_string(kLevel) + ".json")) << CopiedLevel(level, copies).Serialise();
    return folder.string();
}

void BM_BotOverCopiedLevel(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const std::string content = ContentWithCopiedLevel(copies);
    if (content.empty()) {
        state.SkipWithError("the level did not read");
        return;
    }
    double gameSeconds = 0.0;
    GameReport report;
    for (auto _ : state) {
        ResetWorld();
        Application::SetContentFolder(content);
        Input::events().ScreenSize(540, 960);
        GameOptions options;
        options.level = kLevel;
        options.autoplay = true;
        options.configFolder = "/nonexistent/stickforge-bench";
        SceneManager::LoadScene(GameScenes::Register(options));
        SceneManager::EndFrame();
        int frames = 0;
        while (!Application::isQuitRequested() && frames < kFrameLimit) {
            Frame();
            ++frames;
        }
        report = GameScenes::Report();
        gameSeconds += frames / 60.0;
        GameScenes::Shutdown();
        CloseWorld();
    }
    if (report.state != "Success") state.SkipWithError(("the bot did not finish the copied level: " + report.state).c_str());
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    fs::remove_all(content);
}
BENCHMARK(BM_BotOverCopiedLevel)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
