/*
 * Exercises one gun from collecting stickmen to firing, losing them and ending a run. The fixture
 * builds a scene with a game manager and a three-slot gun, calls Init, and offers helpers that
 * place targets, add stickmen and count shots over stepped frames. Held stickmen are what lets the
 * gun fire, and the game state decides whether it may and what losing the last one means. Objects
 * that a test expects to be destroyed are followed by handle, because a plain pointer would
 * dangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakbableWall.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StickmanDummy.h"
#include "game/scenes/InitOrder.h"
#include "game/services/RemoteConfigManager.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Laser.h"
#include "tests/game/GameFixture.h"
#include "tests/game/weapons/WeaponDefs.h"

namespace sf::game::test {
namespace {

// Given to the test weapon's slots, so a seated stickman with this colour must have taken it from
// its slot.
const Color kSlotColor = Color::FromBytes(250, 90, 20);

// A lone weapon of three slots in a scene with a game manager: with no ladder around, its
// slots are the most it holds.
class GunTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            GameObject& holder = s.CreateGameObject("Holder");
            holder.transform().SetLocalScale(Vec3(0.5f)); // seated stickmen take the weapon's size
            s.Instantiate(GunTemplate::Build(TestWeapon("Test", 3, kSlotColor)), &holder.transform());
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        gun = SceneManager::FindAll<Gun>().front();
        ASSERT_TRUE(gm && gun);
        // Init reads the remote switch and the saved range upgrade. A test that changes either has
        // to call it again before the change counts.
        gun->Init();
    }
    Scene& scene() const { return gun->scene(); }

    // Places a trigger box on the breakable layer straight ahead at the given z. A health of 1000
    // outlasts a whole test, so the shots can be counted from what is missing, while a health of 2
    // is gone after one shot.
    Breakable& Block(float z, int health) {
        GameObject& o = scene().CreateGameObject("Block");
        o.SetLayer(Breakable::kLayer);
        o.transform().SetPosition({0.0f, 0.0f, z});
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 4.0f, 1.0f});
        box.SetIsTrigger(true);
        Breakable& b = o.AddComponent<BreakableObstacle>();
        b.health = health;
        return b;
    }
    // Returns a stickman that is initialised but not yet held. The caller decides whether and how
    // it joins the gun.
    CollectableStickman& Stickman() {
        GameObject& o = scene().Instantiate(LevelTemplates::CollectableStickman(), {1.0f, 0.0f, 3.0f}, kIdentityRotation);
        CollectableStickman& s = *o.GetComponent<CollectableStickman>();
        s.Init();
        return s;
    }
    void Collect(int count) {
        for (int i = 0; i < count; ++i) gun->AddToGun(Stickman());
    }
    // Frames until `seconds` of play time passed, counting the frames in which the gun fired.
    int ShotsOver(float seconds, float dt = 1.0f / 60.0f) {
        int shots = 0;
        for (float t = 0.0f; t < seconds; t += dt) {
            // A shot is recognised by a changed fire time, so a frame counts as one at most. Two
            // shots in one frame would show only in the target's health.
            const float before = gun->lastFireTime;
            Frame(dt);
            if (gun->lastFireTime != before) ++shots;
        }
        return shots;
    }
    size_t ActiveBullets() const {
        size_t active = 0;
        // Inactive bullets are searched too, because pooled ones wait switched off. The active
        // flag then picks out those in flight.
        for (Bullet* b : SceneManager::FindAll<Bullet>(true)) active += b->gameObject().activeInHierarchy() ? 1 : 0;
        return active;
    }

    GameManager* gm = nullptr;
    Gun* gun = nullptr;
};

TEST_F(GunTest, FiresAtTheFirstFramePastTheIntervalAndOnlyWhenHoldingStickmen) {
    Breakable& block = Block(8.0f, 1000);
    Frame();
    EXPECT_EQ(ShotsOver(1.0f), 0) << "no stickmen, no shots";
    Collect(1);
    float previous = gun->lastFireTime;
    int shots = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        if (gun->lastFireTime == previous) continue;
        // The first shot has no earlier shot to measure from, so intervals are checked from the
        // second on.
        if (shots > 0) {
            // At 60 frames a second 0.2 s is 12 frames. The shot must come strictly later, so 13
            // frames, about 0.217 s, still fits below the limit of 0.225 s.
            EXPECT_GT(gun->lastFireTime - previous, 0.2f);
            EXPECT_LE(gun->lastFireTime - previous, 0.2f + 1.5f / 60.0f) << "fires at the first frame past the interval";
        }
        previous = gun->lastFireTime;
        ++shots;
    }
    // This adds up only because damage is applied when the gun fires. If it waited for the bullet
    // to arrive, a last shot still in flight would be missing from the block's health.
    EXPECT_EQ(block.health, 1000 - gun->damage * shots) << "one shot per firing frame, never two";
}

// One row: the remote config as JSON, the game state, and whether shots are expected with nothing
// to aim at.
struct EmptyFireCase {
    const char* name;
    const char* config;
    GameState state;
    bool fires;
};

class GunEmptyFireTest : public GunTest, public ::testing::WithParamInterface<EmptyFireCase> {};

// No block is placed, so any shot here is an empty one. The config must be set before Init, and
// the state is set last, just before the shots are counted.
TEST_P(GunEmptyFireTest, WithoutATargetFiresOnlyWhenSwitchedOnAndPlaying) {
    SetRemoteConfig(GetParam().config);
    Frame();
    gun->Init(); // reads the switch
    ASSERT_EQ(gun->isEmptyFireEnabled, RemoteConfigManager::EmptyFireEnabled());
    Collect(1);
    gm->gameState = GetParam().state;
    EXPECT_EQ(ShotsOver(1.0f) > 0, GetParam().fires);
}

// Only the switch together with Playing fires. LevelEnd stays silent here even with the switch on,
// although a gun with a target does fire in that state. The name of each row becomes part of the
// test's name, so it may hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Switch, GunEmptyFireTest,
    ::testing::Values(EmptyFireCase{"OffPlaying", "{}", GameState::Playing, false},
                      EmptyFireCase{"OnPlaying", R"({"empty_fire_enabled": true})", GameState::Playing, true},
                      EmptyFireCase{"OnStandby", R"({"empty_fire_enabled": true})", GameState::Standby, false},
                      EmptyFireCase{"OnLevelEnd", R"({"empty_fire_enabled": true})", GameState::LevelEnd, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GunTest, TheRangeUpgradeLengthensTheAim) {
    const float bare = gun->_productRange;
    // Ten levels add 0.3 to the range, an average of 0.03 a level. The level has to be stored
    // before Init, which works the range out again.
    Prefs::SetInt("EndRangeIncrementalLevel", 10);
    gun->Init();
    EXPECT_FLOAT_EQ(gun->_productRange, bare + 0.3f);
}

TEST_F(GunTest, SilentOnlyOnceTheLevelIsWon) {
    Breakable& block = Block(8.0f, 1000);
    Collect(1);
    // Half a second holds at least two intervals of 0.2 s, so each state has time for a shot. Fail
    // is in the list: losing the run does not silence the gun.
    for (GameState state : {GameState::Standby, GameState::Playing, GameState::LevelEnd, GameState::Fail}) {
        gm->gameState = state;
        const int before = block.health;
        ShotsOver(0.5f);
        EXPECT_LT(block.health, before) << ToString(state);
    }
    gm->gameState = GameState::Success;
    const int before = block.health;
    ShotsOver(0.5f);
    EXPECT_EQ(block.health, before);
}

TEST_F(GunTest, DamageLandsAtTheShotAndABrokenBlockGoesBeforeTheBulletArrives) {
    Breakable& block = Block(12.0f, 2);
    // The handle is taken while the block exists. The reference must not be used after the shot,
    // since the object behind it is gone.
    const Handle handle = block.gameObject().handle();
    // 20 frames are about 0.33 s, longer than the interval, so the gun can fire in the first frame
    // after it gets a stickman.
    Frames(20);
    Collect(1);
    Frame(); // the bullet needs several frames to fly 12 units
    EXPECT_EQ(ActiveBullets(), 1u) << "still in flight";
    EXPECT_EQ(Object::Resolve(handle), nullptr) << "destroyed at the end of the shot's frame";
}

TEST_F(GunTest, BulletsComeFromOnePoolObjectFilledAtTheFirstShotAndReturnToIt) {
    gun->Init(); // the weapon the skin replaces is prepared twice
    EXPECT_TRUE(SceneManager::FindAll<Bullet>(true).empty()) << "a weapon that never fires makes no bullets";
    Block(8.0f, 1000);
    Collect(1);
    ShotsOver(0.5f);
    const std::vector<GameObject*> pools = scene().FindAllWithTag("BulletPool");
    // Preparing the gun twice must still leave a single pool. The bullet count after the first
    // shots is exactly the pool size, so firing more than once adds no further bullets.
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(SceneManager::FindAll<Bullet>(true).size(), static_cast<size_t>(Gun::kBulletPoolSize));
    for (Bullet* b : SceneManager::FindAll<Bullet>(true)) EXPECT_EQ(b->transform().parent(), &pools[0]->transform());
    Frames(3);
    EXPECT_EQ(ActiveBullets(), 0u) << "a shot at 8 units lands within a few frames";
}

TEST_F(GunTest, StickmenTakeTheSlotsInOrderWithTheSlotPoseAndMaterial) {
    Collect(gun->slotCount());
    ASSERT_EQ(gun->stickmenCount(), gun->slotCount());
    // Positions, scale and bones move into place over several frames, so comparing them earlier
    // would catch a stickman in mid-air.
    Frames(60); // the jump, the punch after it and the bones are done
    for (int i = 0; i < gun->slotCount(); ++i) {
        const CollectableStickman& seated = *gun->collectedStickmen[static_cast<size_t>(i)];
        const StickmanDummy& slot = *gun->Slot(i);
        const Transform& t = seated.transform();
        // A seated stickman becomes a sibling of the slot and not its child, which is why the
        // local positions can be compared directly.
        EXPECT_EQ(t.parent(), slot.transform().parent()) << i;
        EXPECT_NEAR(glm::distance(t.localPosition(), slot.transform().localPosition()), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(glm::distance(t.lossyScale(), slot.transform().lossyScale()), 0.0f, 1e-3f) << i;
        // The inverse of one rotation times the other is the turn between them, so an angle of
        // zero means that both face the same way.
        EXPECT_NEAR(glm::angle(glm::inverse(t.rotation()) * slot.transform().rotation()), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(glm::distance(seated.stickmanModel->position(), slot.stickmanModel->position()), 0.0f, 1e-3f) << i;
        // Both must use the very same material object. An equal copy would fail here.
        EXPECT_EQ(seated.stickmanRenderer->sharedMaterial(), slot.meshRenderer->sharedMaterial()) << i;
        EXPECT_EQ(seated.stickmanRenderer->sharedMaterial()->color, kSlotColor) << i;
        // The animator is off so that no clip works against the bone pose taken from the slot.
        EXPECT_FALSE(seated.stickmanAnimator->enabled()) << i;
        // Bones are compared by index, so a difference in number has to stop the test before the
        // loop reads past an end.
        ASSERT_EQ(seated.rigParts.size(), slot.rigParts.size());
        for (size_t k = 0; k < slot.rigParts.size(); ++k) {
            const float turn = glm::angle(glm::inverse(seated.rigParts[k]->localRotation()) * slot.rigParts[k]->localRotation());
            EXPECT_NEAR(turn, 0.0f, 1e-2f) << "slot " << i << " bone " << slot.rigParts[k]->name();
        }
    }
}

TEST_F(GunTest, AStickmanBeyondTheTopBecomesACoinAndChangesNothing) {
    Collect(gun->slotCount());
    CollectableStickman& extra = Stickman();
    const Handle handle = extra.gameObject().handle();
    gun->AddToGun(extra);
    Frame();
    // The full gun keeps its count, and the stickman it turned away is destroyed within a frame. A
    // caller must not keep using one after handing it over.
    EXPECT_EQ(gun->stickmenCount(), gun->slotCount());
    EXPECT_EQ(Object::Resolve(handle), nullptr);
}

TEST_F(GunTest, LosingTakesFromTheLastSlotAndNeverMoreThanHeld) {
    Collect(3);
    CollectableStickman* first = gun->collectedStickmen[0].Get();
    // Outside the run, emptying the gun must not change the state. The same loss while playing
    // ends in Fail, and in the level-end course in Success.
    gm->gameState = GameState::Standby;
    gun->LooseStickmen(2);
    // Two of three go, and the one in slot 0 stays, so slots empty from the back and the remaining
    // stickmen need not move.
    ASSERT_EQ(gun->stickmenCount(), 1);
    EXPECT_EQ(gun->collectedStickmen[0].Get(), first);
    // Asking for more than is held takes what there is. On an empty gun a further loss does
    // nothing and ConsumeStickmen returns null.
    gun->LooseStickmen(10);
    EXPECT_EQ(gun->stickmenCount(), 0);
    gun->LooseStickmen(1);
    EXPECT_EQ(gun->ConsumeStickmen(), nullptr);
    EXPECT_EQ(gm->gameState, GameState::Standby) << "losing outside the run ends nothing";
}

TEST_F(GunTest, ThrownOffStickmenLandNearTheRoadAndAreDestroyed) {
    Collect(3);
    std::vector<Handle> thrown;
    // The handles are collected first, because the gun's list is empty once the stickmen are
    // thrown off.
    for (const Ref<CollectableStickman>& s : gun->collectedStickmen) thrown.push_back(s->gameObject().handle());
    gun->LooseStickmen(3);
    Frames(33); // 0.55 s: landed
    for (Handle h : thrown) {
        auto* o = dynamic_cast<GameObject*>(Object::Resolve(h));
        ASSERT_NE(o, nullptr);
        // At 0.55 s the stickmen must still exist, at ground height and within 5.5 units of the
        // middle. By 53 frames, about 0.88 s, they must be destroyed.
        EXPECT_LE(std::abs(o->transform().position().x), 5.5f + 1e-3f);
        EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-3f);
    }
    Frames(20);
    for (Handle h : thrown) EXPECT_EQ(Object::Resolve(h), nullptr);
}

TEST_F(GunTest, EmptiedWhilePlayingEndsTheRun) {
    gm->StartLevel();
    Collect(2);
    // Losing 5 of 2 empties the gun, and the state is already Fail when the call returns.
    gun->LooseStickmen(5);
    EXPECT_EQ(gun->stickmenCount(), 0);
    EXPECT_EQ(gm->gameState, GameState::Fail);
    EXPECT_FALSE(gun->_laser->gameObject().activeSelf()) << "the laser goes with the stickmen";
}

TEST_F(GunTest, EmptiedInTheLevelEndCourseLeavesOneDancerAndWins) {
    GameObject& rig = scene().CreateGameObject("Virtual Cameras");
    for (int i = 0; i < 3; ++i)
        scene().CreateGameObject("Camera " + std::to_string(i), &rig.transform()).AddComponent<VirtualCamera>();
    CameraManager& cameras = scene().CreateGameObject("Camera Manager").AddComponent<CameraManager>();
    // The parent is set before Init, and the cameras are created under it before that. The last
    // assertion expects the third one, index 2, to be active, so three are needed.
    cameras.virtualCamerasParent = rig.transform();
    cameras.Init();
    Collect(3);
    CollectableStickman* first = gun->collectedStickmen[0].Get();
    const Handle handle = first->gameObject().handle();
    gm->gameState = GameState::LevelEnd;
    // Of the three stickmen the one from slot 0 stays as the dancer. It no longer counts as held,
    // so the count is 0 while the object is still there, detached from the gun.
    gun->LooseStickmen(10);
    EXPECT_EQ(gm->gameState, GameState::Success) << "a loss inside the level end counts as a success";
    Frames(60);
    EXPECT_EQ(gun->stickmenCount(), 0);
    ASSERT_EQ(Object::Resolve(handle), &first->gameObject()) << "the dancer stays";
    const Transform& t = first->transform();
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-3f);
    // A dot product of -1 means that the two directions are exactly opposite, a turn of 180
    // degrees.
    EXPECT_NEAR(glm::dot(t.forward(), Vec3s::forward), -1.0f, 1e-3f) << "faces back down the road";
    EXPECT_TRUE(first->stickmanAnimator->enabled());
    EXPECT_EQ(first->stickmanAnimator->currentClipName(), "Dance");
    EXPECT_EQ(first->stickmanRenderer->drawnMaterial().color, Color(0.0f, 0.66f, 1.0f, 1.0f));
    EXPECT_EQ(cameras.activeVirtualCam.Get(), cameras.vcams[2].Get()) << "the level-end camera films the dancer";
}

TEST_F(GunTest, ConsumeHandsOverTheLastStickman) {
    Collect(2);
    CollectableStickman* last = gun->collectedStickmen[1].Get();
    // The stickman leaves the list and its parent but is not destroyed, so the caller takes over
    // responsibility for it.
    EXPECT_EQ(gun->ConsumeStickmen(), last);
    EXPECT_EQ(gun->stickmenCount(), 1);
    EXPECT_EQ(last->transform().parent(), nullptr);
}

TEST_F(GunTest, AWallShotThrowsTheLastStickmanAndCostsTheWallOne) {
    GameObject& o = scene().CreateGameObject("Wall");
    o.transform().SetPosition({0.0f, 0.0f, 6.0f});
    BreakbableWall& wall = o.AddComponent<BreakbableWall>();
    wall.health = 3;
    Collect(2);
    const Handle thrown = gun->collectedStickmen[1]->gameObject().handle();
    gun->FireToLevelEndWall(o.transform());
    // No frame passes between the call and these checks: the wall loses its point and the gun its
    // stickman at once, not when the throw arrives.
    EXPECT_EQ(wall.health, 2);
    EXPECT_EQ(gun->stickmenCount(), 1);
    // A throw stamps the fire time like a normal shot.
    EXPECT_EQ(gun->lastFireTime, Time::time());
    Frames(30);
    EXPECT_EQ(Object::Resolve(thrown), nullptr) << "the projectile is gone once it arrived";
}

TEST_F(GunTest, TakingOverStickmenAssemblesUntilTheFirstSettles) {
    // With an empty list there is no stickman whose arrival could end the assembling, so the flag
    // must still be set after half a second.
    gun->InitGun({});
    Frames(30);
    EXPECT_TRUE(gun->_isAssembling) << "nothing to settle: the recoil stays off until the ladder moves";
    std::vector<Ref<CollectableStickman>> handed;
    for (int i = 0; i < 2; ++i) handed.push_back(Stickman());
    gun->InitGun(handed);
    EXPECT_TRUE(gun->_isAssembling);
    Frames(30);
    EXPECT_FALSE(gun->_isAssembling);
    ASSERT_EQ(gun->stickmenCount(), 2);
    // The handover keeps the order of the list: the second stickman ends at the second slot.
    EXPECT_NEAR(glm::distance(handed[1]->transform().localPosition(), gun->Slot(1)->transform().localPosition()), 0.0f, 1e-3f);
}

} // namespace
} // namespace sf::game::test
