// A block from the shipped templates under fire and burning: the number on it rewritten at
// every hit, the hit pulse restarted, the burn ticking. Reports the time of one frame and the
// heap allocations per frame (the budget is none). The scene has no particle manager: its
// effects are copies made per launch (the gun's impact sparks), which this does not measure.
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/objects/BreakableObstacle.h"
#include "game/templates/BreakableTemplates.h"
#include "game/templates/StickmanFigure.h"
#include "game/weapons/Gun.h"
#include "game/weapons/WeaponTable.h"

#include <benchmark/benchmark.h>
#include <climits>

namespace sf::bench {
namespace {

using namespace sf::game;

void Frame() {
    SceneManager::Tick(1.0f / 60.0f);
    SceneManager::EndFrame();
}

void BM_BlockUnderFire(benchmark::State& state) {
    Log::SetConsole(false);
    SceneManager::Reset();
    Time::Reset();
    Physics::Reset();
    (void)Prefs::OpenInMemory();
    const WeaponDef pistol = WeaponTable::Load(SF_SOURCE_DIR "/content").weapons.front();
    SceneManager::Register("Block", [&pistol](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>();
        Gun& gun = s.CreateGameObject("Gun").AddComponent<Gun>();
        gun.Init(pistol);
        const Template block =
            BreakableTemplates::Obstacle(BreakableObstacleType::Money3, BreakableTemplates::Money(), {});
        BreakableObstacle& target =
            *s.Instantiate(block, {0.0f, 0.0f, 10.0f}, kIdentityRotation).GetComponent<BreakableObstacle>();
        target.health = INT_MAX;
        target.Init();
        target.ApplyFire();
        for (int i = 0; i < gun.slotCount(); ++i) {
            GameObject& stickman = s.CreateGameObject("Stickman");
            StickmanFigure::Build(stickman, Colors::white);
            gun.AddToGun(stickman);
        }
    });
    SceneManager::LoadScene("Block");
    SceneManager::EndFrame();
    for (int i = 0; i < 180; ++i)
        Frame(); // the stickmen seated, the first shots' one-off work done

    long long frames = 0;
    const BreakableObstacle* target = SceneManager::FindAll<BreakableObstacle>().front();
    const int healthBefore = target->health;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    const long long allocations = allocationCount.load() - allocationsBefore;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["hit"] = target->health < healthBefore ? 1.0 : 0.0;
    SceneManager::Reset();
    Prefs::Close();
}
BENCHMARK(BM_BlockUnderFire)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
