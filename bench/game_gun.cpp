// The gun in steady state, a breakable with endless hit points in the aim ray, one shot per
// interval with pooled bullets: a lone first weapon with every slot taken, and the whole ladder
// of the shipped table climbed to its top by stickmen collected one by one. Reports the time of
// one frame and the heap allocations per frame (the budget is none).
#include "bench/GameFrames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/CollectableStickman.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/WeaponTable.h"

#include <climits>
#include <vector>

namespace sf::bench {
namespace {

using namespace sf::game;

void Target(Scene& s) {
    GameObject& block = s.CreateGameObject("Block");
    block.SetLayer(Breakable::kLayer);
    block.transform().SetPosition({0.0f, 0.0f, 10.0f});
    BoxCollider& box = block.AddComponent<BoxCollider>();
    box.SetSize({2.0f, 4.0f, 1.0f});
    box.SetIsTrigger(true);
    block.AddComponent<BreakableObstacle>().health = INT_MAX;
}

CollectableStickman& Stickman(Scene& s) {
    CollectableStickman& stickman = *s.Instantiate(LevelTemplates::CollectableStickman()).GetComponent<CollectableStickman>();
    stickman.Init();
    return stickman;
}

void LoneGun(Scene& s, const WeaponTable& table) {
    Gun& gun = *s.Instantiate(GunTemplate::Build(table.weapons.front())).GetComponent<Gun>();
    gun.Init();
    for (int i = 0; i < gun.slotCount(); ++i) gun.AddToGun(Stickman(s));
}

void FullLadder(Scene& s, const WeaponTable& table) {
    GunManager& ladder = s.CreateGameObject("Gun Manager").AddComponent<GunManager>();
    for (const WeaponDef& weapon : table.weapons) ladder.gunAssets.push_back(GunTemplate::Build(weapon));
    ladder.isAllWeaponsUnlocked = true;
    ladder.maxGunIndex = static_cast<int>(table.weapons.size()) - 1;
    ladder.Init();
    for (int i = 0; i < ladder.maxCollectableStickmanCount; ++i) GunManager::CurrentGun()->AddToGun(Stickman(s));
}

void RunFrames(benchmark::State& state, void (*build)(Scene&, const WeaponTable&)) {
    ResetWorld();
    const WeaponTable table = WeaponTable::Load(SF_SOURCE_DIR "/content");
    SceneManager::Register("Gun", [&table, build](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
        Target(s);
        build(s, table);
    });
    SceneManager::LoadScene("Gun");
    SceneManager::EndFrame();
    Gun* gun = SceneManager::Find<Gun>();
    for (int i = 0; i < 120; ++i) Frame(); // the stickmen seated, the first shots' one-off work done
    const float warmedUp = gun->lastFireTime;
    MeasureFrames(state, 0);
    state.counters["fired"] = gun->lastFireTime > warmedUp ? 1.0 : 0.0;
    state.counters["stickmen"] = gun->stickmenCount();
    CloseWorld();
}

// Making and preparing every weapon of the shipped table, as a level's start does when all are
// unlocked: part of building a level, whose budget is a quarter of a 60 Hz frame.
void BM_LadderInit(benchmark::State& state) {
    ResetWorld();
    const WeaponTable table = WeaponTable::Load(SF_SOURCE_DIR "/content");
    SceneManager::Register("Ladder", [](Scene& s) { s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers(); });
    SceneManager::LoadScene("Ladder");
    SceneManager::EndFrame();
    Scene& scene = *SceneManager::activeScene();
    std::vector<Template> weapons;
    for (const WeaponDef& weapon : table.weapons) weapons.push_back(GunTemplate::Build(weapon));
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& o = scene.CreateGameObject("Gun Manager");
        GunManager& ladder = o.AddComponent<GunManager>();
        ladder.gunAssets = weapons;
        ladder.isAllWeaponsUnlocked = true;
        ladder.maxGunIndex = static_cast<int>(weapons.size()) - 1;
        const size_t before = scene.objectCount();
        state.ResumeTiming();
        ladder.Init();
        state.PauseTiming();
        objects = scene.objectCount() - before;
        scene.Destroy(o);
        for (GameObject* pool : scene.FindAllWithTag("BulletPool")) scene.Destroy(*pool);
        SceneManager::EndFrame();
        state.ResumeTiming();
    }
    state.counters["weapons"] = static_cast<double>(weapons.size());
    state.counters["objects"] = static_cast<double>(objects);
    CloseWorld();
}
BENCHMARK(BM_LadderInit)->Unit(benchmark::kMillisecond);

void BM_GunFrame(benchmark::State& state) { RunFrames(state, LoneGun); }
BENCHMARK(BM_GunFrame)->Unit(benchmark::kMicrosecond);

void BM_LadderFrame(benchmark::State& state) { RunFrames(state, FullLadder); }
BENCHMARK(BM_LadderFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
