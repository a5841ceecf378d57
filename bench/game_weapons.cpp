// The weapon ladder's costs at level start: reading and expanding the shipped weapon table, the
// progression strip's marks for the top weapon, building the weapons' models and (with a GL ES
// context) rendering every weapon's icon. Also the strip's slide frames, whose heap allocations per frame
// should be none.
#include "bench/GameFrames.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiFactory.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponModel.h"
#include "game/weapons/WeaponTable.h"

#include <benchmark/benchmark.h>

namespace sf::bench {
namespace {

using namespace sf::game;

const std::string kContent = SF_SOURCE_DIR "/content";

void LoadEmptyScene() {
    ResetWorld();
    SceneManager::Register(
        "Weapons", [](Scene& s) { GunProgressionSlide::Create(ui::UiFactory::CreateCanvas(s, "HUD")); });
    SceneManager::LoadScene("Weapons");
    SceneManager::EndFrame();
}

std::vector<GunProgressionSlide::Rung> Rungs(const WeaponTable& table) {
    std::vector<GunProgressionSlide::Rung> rungs;
    for (const WeaponDef& weapon : table.weapons)
        rungs.push_back({static_cast<int>(weapon.slots.size()), weapon.name});
    return rungs;
}

// Reading and expanding the file (the first level of a run), then the kept table (every later one).
void BM_WeaponTableRead(benchmark::State& state) {
    for (auto _ : state) {
        WeaponTable table;
        benchmark::DoNotOptimize(WeaponTable::Read(kContent + "/weapons.json", table));
    }
}
BENCHMARK(BM_WeaponTableRead)->Unit(benchmark::kMillisecond);

void BM_WeaponTableLoadAgain(benchmark::State& state) {
    Log::SetConsole(false);
    (void)WeaponTable::Load(kContent);
    for (auto _ : state)
        benchmark::DoNotOptimize(&WeaponTable::Load(kContent));
}
BENCHMARK(BM_WeaponTableLoadAgain)->Unit(benchmark::kMicrosecond);

void BM_StripInit(benchmark::State& state) {
    LoadEmptyScene();
    const WeaponTable table = WeaponTable::Load(kContent);
    const std::vector<GunProgressionSlide::Rung> rungs = Rungs(table);
    const int top = static_cast<int>(table.weapons.back().slots.size());
    GunProgressionSlide* slide = GunProgressionSlide::Instance();
    for (auto _ : state) {
        slide->Init(top, rungs);
        SceneManager::EndFrame(); // the old marks go
    }
    CloseWorld();
}
BENCHMARK(BM_StripInit)->Unit(benchmark::kMicrosecond);

void BM_StripSlideFrame(benchmark::State& state) {
    LoadEmptyScene();
    const WeaponTable table = WeaponTable::Load(kContent);
    const int top = static_cast<int>(table.weapons.back().slots.size());
    GunProgressionSlide* slide = GunProgressionSlide::Instance();
    slide->Init(top, Rungs(table));
    int count = 0;
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        slide->UpdateProgress(count = (count + 7) % top); // a new count now and then, not every frame
        state.ResumeTiming();
        for (int i = 0; i < 12; ++i) {
            const long long before = allocationCount.load();
            Frame();
            allocations += allocationCount.load() - before;
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    CloseWorld();
}
BENCHMARK(BM_StripSlideFrame)->Unit(benchmark::kMicrosecond);

// Every weapon rendered afresh (what the first level of a run pays), then again from the cache
// (every later level).
void BM_WeaponIcons(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    OffscreenGlContext context;
    SceneRenderer renderer;
    if (!context.Create(64, 64) || !renderer.Initialize()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    LoadEmptyScene();
    const WeaponTable table = WeaponTable::Load(kContent);
    Scene& scene = *SceneManager::activeScene();
    SceneRenderer::SetMain(&renderer);
    for (auto _ : state) {
        if (cached) {
            benchmark::DoNotOptimize(WeaponIcons::RenderAll(scene, table.weapons));
        } else {
            Image picture;
            for (const WeaponDef& weapon : table.weapons)
                WeaponIcons::Render(renderer, scene, weapon, picture);
        }
        SceneManager::EndFrame();
    }
    SceneRenderer::SetMain(nullptr);
    CloseWorld();
}
BENCHMARK(BM_WeaponIcons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WeaponModelBuild(benchmark::State& state) {
    LoadEmptyScene();
    const WeaponTable table = WeaponTable::Load(kContent);
    Scene& scene = *SceneManager::activeScene();
    for (auto _ : state) {
        for (const WeaponDef& weapon : table.weapons) {
            GameObject& holder = scene.CreateGameObject("Holder");
            WeaponModel::Build(holder, weapon);
            scene.Destroy(holder);
        }
        SceneManager::EndFrame();
    }
    CloseWorld();
}
BENCHMARK(BM_WeaponModelBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
