#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/objects/Breakable.h"
#include "game/services/RemoteConfigManager.h"
#include "game/templates/StickmanFigure.h"
#include "game/weapons/Gun.h"
#include "game/weapons/WeaponTable.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class GunTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>();
            WeaponDef def = WeaponTable::BuiltInPistol();
            def.fireInterval = 0.2f;
            def.damage = 2;
            def.slots.push_back(def.slots.front());
            GameObject& holder = s.CreateGameObject("Gun");
            holder.transform().SetLocalScale(Vec3(0.5f)); // seated stickmen take the weapon's size
            holder.AddComponent<Gun>().Init(def);
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        gun = SceneManager::FindAll<Gun>().front();
        ASSERT_TRUE(gm && gun);
    }
    Scene& scene() const { return gun->scene(); }

    Breakable& Block(float z, int health) {
        GameObject& o = scene().CreateGameObject("Block");
        o.SetLayer(Breakable::kLayer);
        o.transform().SetPosition({0.0f, 0.0f, z});
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 4.0f, 1.0f});
        box.SetIsTrigger(true);
        Breakable& b = o.AddComponent<Breakable>();
        b.health = health;
        return b;
    }
    GameObject& Stickman() {
        GameObject& o = scene().CreateGameObject("Stickman");
        StickmanFigure::Build(o, Colors::white);
        o.transform().SetPosition({1.0f, 0.0f, 3.0f});
        return o;
    }
    void Collect(int count) {
        for (int i = 0; i < count; ++i) gun->AddToGun(Stickman());
    }
    // Frames until `seconds` of play time passed, counting the frames in which the gun fired.
    int ShotsOver(float seconds, float dt = 1.0f / 60.0f) {
        int shots = 0;
        for (float t = 0.0f; t < seconds; t += dt) {
            const float before = gun->lastFireTime;
            Frame(dt);
            if (gun->lastFireTime != before) ++shots;
        }
        return shots;
    }

    GameManager* gm = nullptr;
    Gun* gun = nullptr;
};

TEST_F(GunTest, FiresOncePerIntervalAtATargetOnlyWhenHoldingStickmen) {
    Breakable& block = Block(8.0f, 1000);
    Frame();
    EXPECT_EQ(ShotsOver(1.0f), 0) << "no stickmen, no shots";
    Collect(1);
    float previous = gun->lastFireTime;
    int shots = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        if (gun->lastFireTime == previous) continue;
        if (shots > 0) {
            EXPECT_GT(gun->lastFireTime - previous, 0.2f);
            EXPECT_LE(gun->lastFireTime - previous, 0.2f + 1.5f / 60.0f) << "fires at the first frame past the interval";
        }
        previous = gun->lastFireTime;
        ++shots;
    }
    EXPECT_GE(shots, 9);
    EXPECT_LE(shots, 10);
    EXPECT_EQ(block.health, 1000 - 2 * shots);
}

struct EmptyFireCase {
    const char* name;
    const char* config;
    GameState state;
    bool fires;
};

class GunEmptyFireTest : public GunTest, public ::testing::WithParamInterface<EmptyFireCase> {};

TEST_P(GunEmptyFireTest, WithoutATargetFiresOnlyWhenSwitchedOnAndPlaying) {
    SetRemoteConfig(GetParam().config);
    Frame();
    gun->isEmptyFireEnabled = RemoteConfigManager::EmptyFireEnabled();
    Collect(1);
    gm->gameState = GetParam().state;
    EXPECT_EQ(ShotsOver(1.0f) > 0, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, GunEmptyFireTest,
    ::testing::Values(EmptyFireCase{"OffPlaying", "{}", GameState::Playing, false},
                      EmptyFireCase{"OnPlaying", R"({"empty_fire_enabled": true})", GameState::Playing, true},
                      EmptyFireCase{"OnStandby", R"({"empty_fire_enabled": true})", GameState::Standby, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GunTest, DamageLandsAtTheShotAndABrokenBlockGoesBeforeTheBulletArrives) {
    Breakable& block = Block(12.0f, 2);
    const Handle handle = block.gameObject().handle();
    Frames(20);
    Collect(1);
    gun->damage = 2;
    Frame(); // the bullet needs several frames to fly 12 units
    EXPECT_EQ(Object::Resolve(handle), nullptr) << "destroyed at the end of the shot's frame";
}

TEST_F(GunTest, DamageIsReadAtTheMomentOfTheShot) {
    Breakable& block = Block(8.0f, 100);
    Frames(20);
    Collect(1);
    gun->damage = 7;
    Frame();
    EXPECT_EQ(block.health, 93);
    gun->damage = 1;
    ShotsOver(0.25f);
    EXPECT_EQ(block.health, 92);
}

TEST_F(GunTest, StickmenTakeTheSlotsInOrderAndExtraOnesAreDropped) {
    Collect(gun->slotCount());
    ASSERT_EQ(gun->stickmenCount(), gun->slotCount());
    Frames(60); // the jump and the punch after it are over
    for (int i = 0; i < gun->slotCount(); ++i) {
        Transform& seated = gun->collectedStickmen[static_cast<size_t>(i)]->transform();
        EXPECT_EQ(seated.parent(), gun->Slot(i)->parent());
        EXPECT_NEAR(glm::distance(seated.localPosition(), gun->Slot(i)->localPosition()), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(glm::distance(seated.lossyScale(), gun->Slot(i)->lossyScale()), 0.0f, 1e-3f) << i;
    }
    GameObject& extra = Stickman();
    const Handle handle = extra.handle();
    gun->AddToGun(extra);
    Frame();
    EXPECT_EQ(gun->stickmenCount(), gun->slotCount());
    EXPECT_EQ(Object::Resolve(handle), nullptr);
}

TEST_F(GunTest, LosingTakesFromTheLastSlotAndNeverMoreThanHeld) {
    Collect(3);
    GameObject* first = gun->collectedStickmen[0].Get();
    gm->gameState = GameState::Standby;
    gun->LooseStickmen(2);
    ASSERT_EQ(gun->stickmenCount(), 1);
    EXPECT_EQ(gun->collectedStickmen[0].Get(), first);
    gun->LooseStickmen(10);
    EXPECT_EQ(gun->stickmenCount(), 0);
    gun->LooseStickmen(1);
    EXPECT_EQ(gun->ConsumeStickmen(), nullptr);
}

TEST_F(GunTest, ThrownOffStickmenLandNearTheRoadAndAreDestroyed) {
    Collect(4);
    std::vector<Handle> thrown;
    for (const Ref<GameObject>& s : gun->collectedStickmen) thrown.push_back(s->handle());
    gun->LooseStickmen(4);
    Frames(20);
    for (Handle h : thrown)
        if (auto* o = dynamic_cast<GameObject*>(Object::Resolve(h))) {
            EXPECT_LE(std::abs(o->transform().position().x), 5.5f + 1e-3f);
        }
    Frames(40);
    for (Handle h : thrown) EXPECT_EQ(Object::Resolve(h), nullptr);
}

TEST_F(GunTest, EmptiedWhilePlayingEndsTheRun) {
    gm->StartLevel();
    Collect(2);
    gun->LooseStickmen(5);
    Frames(120);
    EXPECT_EQ(gm->gameState, GameState::Fail);
}

TEST_F(GunTest, EmptiedInTheLevelEndCourseLeavesOneDancer) {
    Collect(3);
    GameObject* first = gun->collectedStickmen[0].Get();
    const Handle handle = first->handle();
    gm->gameState = GameState::LevelEnd;
    gun->LooseStickmen(10);
    Frames(60);
    EXPECT_EQ(gun->stickmenCount(), 0);
    ASSERT_EQ(Object::Resolve(handle), first) << "the dancer stays";
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_NEAR(first->transform().position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(first->GetComponentInChildren<Animator>(true)->enabled());
}

TEST_F(GunTest, ConsumeHandsOverTheLastStickman) {
    Collect(2);
    GameObject* last = gun->collectedStickmen[1].Get();
    EXPECT_EQ(gun->ConsumeStickmen(), last);
    EXPECT_EQ(gun->stickmenCount(), 1);
    EXPECT_EQ(last->transform().parent(), nullptr);
}

} // namespace
} // namespace sf::game::test
