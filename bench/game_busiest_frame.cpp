// The busiest moment of the heaviest demo level, headless: the shipped game scene with the top
// weapon of the level full of stickmen, firing at the first block on the road, with the whole
// level still ahead. Reports the time of one simulation frame (no render) and its allocations;
// the same with the grenade launcher, the flame thrower, the rocket launcher and the taser full,
// firing at a block far ahead, so that their shots fly and burst, the flame reaches it and sets
// it on fire, or the shocks strike it; and a benchmark that renders the first frame in an offscreen
// GL context and reports its draw calls, bare (no environment theme shown) and with each theme.
#include "bench/GameFrames.h"
#include "engine/core/DrawList2D.h"
#include "engine/platform/Application.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/Interractable.h"
#include "game/core/LevelManager.h"
#include "game/level/EnvironmentManager.h"
#include "game/objects/BreakableObstacle.h"
#include "game/player/LinearCharacterController.h"
#include "game/scenes/GameScenes.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace sf::bench {
namespace {

using namespace sf::game;

constexpr int kLevel = 5;     // the heaviest demo level: the whole ladder, walls of blocks
constexpr int kStickmen = 60; // bought start stickmen plus the one beside the runner: the top weapon
constexpr int kGrenadeLauncherSlots = 29;
constexpr int kFlameThrowerSlots = 35;
constexpr int kRocketLauncherSlots = 43;
constexpr int kTaserSlots = 48;
constexpr float kNear = 6.0f; // units from the muzzle to the block
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The first block on the road: the gun fires at it for as long as the benchmark runs.
BreakableObstacle* FirstBlock() {
    std::vector<BreakableObstacle*> blocks = SceneManager::FindAll<BreakableObstacle>();
    if (blocks.empty()) return nullptr;
    return *std::min_element(blocks.begin(), blocks.end(), [](const BreakableObstacle* a, const BreakableObstacle* b) {
        return a->transform().position().z < b->transform().position().z;
    });
}

int ObjectsAhead(float z) {
    int ahead = 0;
    for (const Interractable* object : SceneManager::FindAll<Interractable>())
        if (object->transform().position().z > z) ++ahead;
    return ahead;
}

int ParticlesAlive() {
    int alive = 0;
    for (const ParticleSystem* system : SceneManager::FindAll<ParticleSystem>()) alive += system->particleCount();
    return alive;
}

// Plays the level up to its busiest moment with `stickmen` in the gun, which then is the weapon
// that holds them, and holds the runner there with the block a few units in front of the muzzle;
// false if the level does not load.
bool ReachBusiestMoment(benchmark::State& state, int stickmen = kStickmen) {
    ResetWorld();
    Application::SetContentFolder(SF_SOURCE_DIR "/content");
    Prefs::SetInt("StickmanIncrementalLevel", stickmen - 1);
    GameOptions options;
    options.level = kLevel;
    options.configFolder = "/nonexistent/stickforge-bench";
    SceneManager::LoadScene(GameScenes::Register(options));
    SceneManager::EndFrame();
    for (int i = 0; i < 300 && !(LevelManager::Instance() && LevelManager::Instance()->GetCurrentLevelComponent()); ++i)
        Frame();
    GameManager* gm = GameManager::Instance();
    LinearCharacterController* runner = LinearCharacterController::Instance();
    BreakableObstacle* block = FirstBlock();
    if (!gm || !runner || !block) {
        state.SkipWithError("the demo level did not load");
        return false;
    }
    gm->StartLevel();
    // The runner stands a few units before the block, which stands in the line of fire and
    // never breaks.
    runner->movementSpeed = 0.0f;
    Vec3 at = runner->transform().position();
    at.z = block->transform().position().z - 8.0f;
    runner->transform().SetPosition(at);
    for (int i = 0; i < 120; ++i) Frame(); // the start stickmen seated
    const Gun* gun = GunManager::CurrentGun();
    const Vec3 muzzle = gun->_firingPoint->position();
    block->transform().SetPosition({muzzle.x, 0.0f, muzzle.z + kNear});
    block->health = INT_MAX / 2;
    for (int i = 0; i < 60; ++i) Frame(); // the first shots' one-off work done
    state.counters["stickmen"] = gun->stickmenCount();
    state.counters["slots"] = gun->slotCount();
    state.counters["objects_ahead"] = ObjectsAhead(at.z);
    return true;
}

void BM_BusiestSimulationFrame(benchmark::State& state) {
    if (!ReachBusiestMoment(state)) return;
    const Gun* gun = GunManager::CurrentGun();
    const float firstShot = gun->lastFireTime;
    MeasureFrames(state, 0);
    state.counters["fired"] = gun->lastFireTime > firstShot ? 1.0 : 0.0;
    GameScenes::Shutdown();
    CloseWorld();
}
BENCHMARK(BM_BusiestSimulationFrame)->Unit(benchmark::kMicrosecond);

// Argument: the slots of the weapon to fill. Its block stands at four fifths of its range, so
// each grenade or rocket is in the air for a good part of the interval and bursts on landing,
// and the flame, at its longest, licks the burning block.
void BM_BusiestFrameWithBlasts(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    // The runner picks stickmen up on its way to the block, more with more on the gun: start with
    // fewer until the gun is the one asked for.
    int start = slots;
    if (!ReachBusiestMoment(state, start)) return;
    Gun* gun = GunManager::CurrentGun();
    for (int attempt = 0; attempt < 4 && gun->slotCount() != slots; ++attempt) {
        start = std::max(1, start - (gun->stickmenCount() - slots));
        GameScenes::Shutdown();
        CloseWorld();
        if (!ReachBusiestMoment(state, start)) return;
        gun = GunManager::CurrentGun();
    }
    if (gun->slotCount() != slots) {
        const std::string got = "the gun is not the weapon asked for: it has " + std::to_string(gun->slotCount()) +
                                " slots and " + std::to_string(gun->stickmenCount()) + " stickmen";
        state.SkipWithError(got.c_str());
        return;
    }
    if (BreakableObstacle* block = FirstBlock()) {
        const Vec3 muzzle = gun->_firingPoint->position();
        block->transform().SetPosition({muzzle.x, 0.0f, muzzle.z + 0.8f * gun->_range});
    }
    const float firstShot = gun->lastFireTime;
    MeasureFrames(state, 60);
    state.counters["fired"] = gun->lastFireTime > firstShot ? 1.0 : 0.0;
    state.counters["particles"] = ParticlesAlive();
    GameScenes::Shutdown();
    CloseWorld();
}
BENCHMARK(BM_BusiestFrameWithBlasts)
    ->Arg(kGrenadeLauncherSlots)
    ->Arg(kFlameThrowerSlots)
    ->Arg(kRocketLauncherSlots)
    ->Arg(kTaserSlots)
    ->Unit(benchmark::kMicrosecond);

// Argument -1: no theme's scenery, the plain ground and sky; otherwise that theme.
void ShowTheme(int theme) {
    EnvironmentManager* environment = EnvironmentManager::Instance();
    if (!environment) return;
    for (const EnvironmentData& data : environment->environmentDatas)
        if (GameObject* scenery = data.environmentObject.Get()) scenery->SetActive(false);
    if (theme >= 0) environment->SelectEnvironment(theme);
}

void BM_BusiestRenderedFrame(benchmark::State& state) {
    OffscreenGlContext context;
    SceneRenderer renderer;
    if (!context.Create(kWidth, kHeight) || !renderer.Initialize()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    if (!ReachBusiestMoment(state)) return;
    ShowTheme(static_cast<int>(state.range(0)));
    DrawList2D overlay;
    for (auto _ : state) {
        Frame();
        ui::Canvas::BuildAll(overlay);
        renderer.Render(kWidth, kHeight, &overlay);
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["shadow_draw_calls"] = renderer.stats().shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    GameScenes::Shutdown();
    CloseWorld();
}
BENCHMARK(BM_BusiestRenderedFrame)->DenseRange(-1, 4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
