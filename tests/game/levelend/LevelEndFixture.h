/*
 * Builds a small "Game" scene in code and loads it through the scene manager, so that tests drive
 * the real components frame by frame. SetUp registers the builder, loads the scene, runs one frame
 * and then caches the instances that derived fixtures work with. Fill puts stickmen in the gun,
 * and SecondsUntilSuccess runs frames until the game state turns to Success. A derived SetUp has
 * to call this one first, because the cached pointers are null until then.
 */
#pragma once
// A level end as the game builds it: the shipped finish template at z = 20 with its multiplier
// row, the scene's three virtual cameras, and a runner rig whose gun has room for many stickmen.

#include "engine/camera/CameraBrain.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/level/LevelGenerator.h"
#include "game/levelend/Finish.h"
#include "game/objects/CollectableStickman.h"
#include "game/player/LinearCharacterController.h"
#include "game/scenes/GameCameras.h"
#include "game/scenes/GameSceneSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelEndTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/weapons/WeaponDefs.h"

namespace sf::game::test {

class LevelEndTest : public GameTest {
protected:
    // The gun's capacity. The largest cross run throws kMultiplierBlocks + 4 stickmen, which
    // leaves four slots free.
    static constexpr int kSlots = LevelEndTemplate::kMultiplierBlocks + 8; // more than the row has blocks
    static constexpr float kFinishZ = 20.0f;
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<CurrencyManager>();
            managers.AddComponent<GameDataManager>();

            GameObject& rig = s.CreateGameObject("Runner");
            // The rig stands 0.8 short of the finish and 1.5 to the side, and the player another
            // 0.7 beside the rig, so a run that recentres both has an offset to remove.
            rig.transform().SetPosition({1.5f, 0.0f, kFinishZ - 0.8f});
            LinearCharacterController& controller = rig.AddComponent<LinearCharacterController>();
            GameObject& player = s.CreateGameObject("Player", &rig.transform());
            player.transform().SetLocalPosition({0.7f, 0.0f, 0.0f});
            controller.player = player.transform();
            controller.movementSpeed = 10.0f;
            GameObject& ladder = s.CreateGameObject("Gun Manager", &player.transform());
            ladder.transform().SetLocalPosition({0.75f, 1.1f, 0.3f});
            Gun& weapon = *s.Instantiate(GunTemplate::Build(TestWeapon("Test", kSlots)), &ladder.transform())
                                .GetComponent<Gun>();
            weapon.Init();
            ladder.AddComponent<GunManager>().currentGun = weapon;

            GameObject& real = s.CreateGameObject("Main Camera");
            real.AddComponent<Camera>();
            real.AddComponent<CameraBrain>();
            GameCameras::Build(s, GameSceneSettings().virtualCameras, 200.0f, rig.transform());

            LevelGenerator& generator = s.CreateGameObject("Level Generator").AddComponent<LevelGenerator>();
            LevelTemplates::Supply(generator);
            s.Instantiate(generator._finishPrefab, {0.0f, 0.0f, kFinishZ}, kIdentityRotation);
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame(kDt);
        // Read only after the load and the first frame, because the builder above creates the
        // objects behind these instances. The fixture does not own them.
        gm = GameManager::Instance();
        gun = GunManager::CurrentGun();
        runner = LinearCharacterController::Instance();
        finish = Finish::Instance();
        ASSERT_TRUE(gm && gun && runner && finish);
    }

    // Instantiates the stickmen one by one from the level generator's prefab and hands each to the
    // gun. No frame runs in here, so a test that needs them settled in their slots runs some
    // afterwards.
    void Fill(int count) {
        const Template& stickman = LevelGenerator::Instance()->_collectableStickmanPrefab;
        for (int i = 0; i < count; ++i)
            gun->AddToGun(*SceneManager::activeScene()
                               ->Instantiate(stickman, {0, 0, 3}, kIdentityRotation)
                               .GetComponent<CollectableStickman>());
    }
    // Play time until the level succeeds, from now; negative if it does not within `limit`.
    float SecondsUntilSuccess(float limit = 10.0f) const {
        // Measured on the game clock. The state is checked before each frame, so a level that has
        // already succeeded gives 0.
        const float start = Time::time();
        while (gm->gameState != GameState::Success) {
            // Keeps a level that never succeeds from hanging the test: with the default limit it
            // gives up after about 600 frames of 1/60 s.
            if (Time::time() - start > limit) return -1.0f;
            Frame(kDt);
        }
        return Time::time() - start;
    }

    GameManager* gm = nullptr;
    Gun* gun = nullptr;
    LinearCharacterController* runner = nullptr;
    Finish* finish = nullptr;
};

} // namespace sf::game::test
