// The gun in steady state: four stickmen seated, a breakable with endless hit points in the aim
// ray, one shot per interval with pooled bullets. Reports the time of one frame and the heap
// allocations per frame (the budget is none).
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/objects/Breakable.h"
#include "game/objects/CollectableStickman.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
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

void BM_GunFrame(benchmark::State& state) {
    Log::SetConsole(false);
    SceneManager::Reset();
    Time::Reset();
    Physics::Reset();
    (void)Prefs::OpenInMemory();
    const WeaponDef pistol = WeaponTable::Load(SF_SOURCE_DIR "/content").weapons.front();
    SceneManager::Register("Gun", [&pistol](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>();
        Gun& gun = *s.Instantiate(GunTemplate::Build(pistol)).GetComponent<Gun>();
        gun.Init();
        GameObject& block = s.CreateGameObject("Block");
        block.SetLayer(Breakable::kLayer);
        block.transform().SetPosition({0.0f, 0.0f, 10.0f});
        BoxCollider& box = block.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 4.0f, 1.0f});
        box.SetIsTrigger(true);
        block.AddComponent<Breakable>().health = INT_MAX;
        for (int i = 0; i < gun.slotCount(); ++i) {
            CollectableStickman& stickman =
                *s.Instantiate(LevelTemplates::CollectableStickman()).GetComponent<CollectableStickman>();
            stickman.Init();
            gun.AddToGun(stickman);
        }
    });
    SceneManager::LoadScene("Gun");
    SceneManager::EndFrame();
    Gun* gun = SceneManager::FindAll<Gun>().front();
    for (int i = 0; i < 120; ++i)
        Frame(); // the stickmen seated, the first shots' one-off work done

    long long frames = 0;
    const float firstShot = gun->lastFireTime;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    const long long allocations = allocationCount.load() - allocationsBefore;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["fired"] = gun->lastFireTime > firstShot ? 1.0 : 0.0;
    SceneManager::Reset();
    Prefs::Close();
}
BENCHMARK(BM_GunFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
