// A block from the shipped templates under fire and burning: the number on it rewritten at
// every hit, the hit pulse restarted, the burn ticking. Reports the time of one frame and the
// heap allocations per frame (the budget is none). The scene has no particle manager: its
// effects are copies made per launch (the gun's impact sparks), which this does not measure.
#include "bench/GameFrames.h"
#include "game/core/GameManager.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/CollectableStickman.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/BreakableTemplates.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/WeaponTable.h"

#include <climits>

namespace sf::bench {
namespace {

using namespace sf::game;

void BM_BlockUnderFire(benchmark::State& state) {
    ResetWorld();
    const WeaponDef pistol = WeaponTable::Load(SF_SOURCE_DIR "/content").weapons.front();
    SceneManager::Register("Block", [&pistol](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
        Gun& gun = *s.Instantiate(GunTemplate::Build(pistol)).GetComponent<Gun>();
        gun.Init();
        const Template block =
            BreakableTemplates::Obstacle(BreakableObstacleType::Money3, BreakableTemplates::Money(), {});
        BreakableObstacle& target =
            *s.Instantiate(block, {0.0f, 0.0f, 10.0f}, kIdentityRotation).GetComponent<BreakableObstacle>();
        target.health = INT_MAX;
        target.Init();
        target.ApplyFire();
        for (int i = 0; i < gun.slotCount(); ++i) {
            CollectableStickman& stickman =
                *s.Instantiate(LevelTemplates::CollectableStickman()).GetComponent<CollectableStickman>();
            stickman.Init();
            gun.AddToGun(stickman);
        }
    });
    SceneManager::LoadScene("Block");
    SceneManager::EndFrame();
    const BreakableObstacle* target = SceneManager::FindAll<BreakableObstacle>().front();
    const int healthBefore = target->health;
    MeasureFrames(state, 180); // the stickmen seated, the first shots' one-off work done
    state.counters["hit"] = target->health < healthBefore ? 1.0 : 0.0;
    CloseWorld();
}
BENCHMARK(BM_BlockUnderFire)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
