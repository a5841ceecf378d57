#pragma once
// A game scene with the shipped runner and its four-slot pistol, the money counter, the
// particle tables and a level generator holding the real level templates; levels are built
// from records written in the test.

#include "engine/haptics/HapticsDevice.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/core/LevelData.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/MoneyManager.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/services/ServiceRecord.h"
#include "game/templates/LevelTemplates.h"
#include "game/templates/RunnerTemplate.h"
#include "game/ui/GameHud.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/ParticleEffectTables.h"
#include "game/weapons/ParticleManager.h"
#include "tests/game/GameFixture.h"

#include <string>
#include <vector>

namespace sf::game::test {

class LevelObjectsTest : public GameTest {
protected:
    // Off the road: the gun's aim ray, straight down the road, never reaches it.
    static constexpr float kAside = 8.0f;

    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<CurrencyManager>();
            managers.AddComponent<MoneyManager>();
            s.CreateGameObject("Particle Manager")
                .AddComponent<ParticleManager>()
                .Fill(ParticleEffectTables{});
            GameObject& camera = s.CreateGameObject("Main Camera");
            camera.SetTag(Camera::kMainCameraTag);
            camera.AddComponent<Camera>();
            RunnerTemplate::Build(s, RunnerSettings{});
            GameHud::Build(s);
            LevelTemplates::Supply(s.CreateGameObject("Level Generator").AddComponent<LevelGenerator>());
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        player = Player::Instance();
        runner = LinearCharacterController::Instance();
        currency = CurrencyManager::Instance();
        ASSERT_TRUE(gm && player && runner && currency);
    }

    static Scene& scene() { return *SceneManager::activeScene(); }

    // Builds `data` as level "7" with the real templates, ending in the game manager's Init,
    // which makes the weapon ladder: its first weapon is the shipped pistol.
    void Build(LevelData data) {
        data.finishData.position = {0.0f, 0.0f, 500.0f};
        // Far off and ending in the cross, whose row waits hidden: a shown course's blocks and
        // money would count among the level's.
        data.finishData.finishType = FinishType::Cross;
        data.levelInfoData.maxGunIndex = 0;
        LevelGenerator::Instance()->BuildLevel(data, "7");
        gun = GunManager::CurrentGun();
        ASSERT_NE(gun, nullptr);
    }
    // An empty level, for objects a test builds by hand.
    void EnsureLevel() {
        if (!gun) Build(LevelData{});
    }
    static BreakableObstacleData BlockRecord(BreakableObstacleType type, int health, int damage = 1,
                                             float x = kAside) {
        BreakableObstacleData r;
        r.position = {x, 0.0f, 10.0f};
        r.obstacleType = type;
        r.health = health;
        r.damage = damage;
        return r;
    }

    // Seats `count` fresh road stickmen on the gun.
    void Arm(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& o =
                scene().Instantiate(LevelTemplates::CollectableStickman(), Vec3(0.0f), kIdentityRotation);
            gun->AddToGun(*o.GetComponent<CollectableStickman>());
        }
    }
    // Frames of 1/60 s until `seconds` of play time went by.
    static void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    [[nodiscard]] const ServiceRecord* Event(const std::string& name) const {
        for (const ServiceRecord& r : analytics->records)
            if (r.name == name) return &r;
        return nullptr;
    }

    GameManager* gm = nullptr;
    Gun* gun = nullptr;
    Player* player = nullptr;
    LinearCharacterController* runner = nullptr;
    CurrencyManager* currency = nullptr;
};

} // namespace sf::game::test
