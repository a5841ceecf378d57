// Creative mode over the shipped game: each panel operation stores its key and changes what the
// take shows; stored values outside their range are held to it on read; the settings come back
// with the next scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/camera/VirtualCamera.h"
#include "game/core/CameraManager.h"
#include "game/core/SceneController.h"
#include "game/core/Level.h"
#include "game/creative/CreativeManager.h"
#include "game/creative/NumberField.h"
#include "game/level/EnvironmentManager.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/Obstacle.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/WeaponSelectionData.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

// The order follows the scene search, so two lists taken from the same scene can be compared entry
// by entry.
std::vector<Color> RoadColours() {
    std::vector<Color> colours;
    for (GameObject* part : SceneManager::activeScene()->FindAllWithTag(EnvironmentManager::kRoadPartTag))
        for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>()) colours.push_back(r->drawnMaterial().color);
    return colours;
}
// An empty list counts as a failure, because all_of is true for an empty range and a road that was
// not found would pass.
bool AllAre(const std::vector<Color>& colours, const Color& c) {
    return !colours.empty() && std::all_of(colours.begin(), colours.end(), [&](const Color& x) { return x == c; });
}
Camera& MainCamera() { return *Camera::main(); }
// One interval per weapon in ladder order, so a list taken before an operation lines up with one
// taken after it.
std::vector<float> Intervals() {
    std::vector<float> out;
    for (const Ref<Gun>& gun : GunManager::Instance()->guns) out.push_back(gun->_fireInterval);
    return out;
}
// Counts by the state in the hierarchy, so an obstacle also counts as off when a parent object is
// switched off. The bool adds 0 or 1.
int ActiveObstacles() {
    int n = 0;
    for (Obstacle* o : SceneManager::activeScene()->FindAll<Obstacle>(true)) n += o->gameObject().activeInHierarchy();
    return n;
}

class CreativeManagerTest : public ShippedGameTest {
protected:
    // The creative game at `level`, stepped until the panel has applied the stored settings.
    static CreativeManager* StartCreative(int level = 3) {
        GameOptions options;
        options.level = level;
        options.creative = true;
        if (!StartGame(options)) return nullptr;
        return AwaitCreative();
    }
    // Gives up after 120 steps and returns null, so a panel that does not finish its setup fails
    // the caller's ASSERT_NE and does not hang the run. The instance is fetched anew on each pass,
    // since it may not exist yet or may be replaced by a scene load.
    static CreativeManager* AwaitCreative() {
        for (int i = 0; i < 120; ++i) {
            if (CreativeManager* m = CreativeManager::Instance(); m && m->isInitialized()) return m;
            Step();
        }
        return nullptr;
    }
};

TEST_F(CreativeManagerTest, StartsOverTheLevelWithEveryWeaponOpen) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    const GunManager& ladder = *GunManager::Instance();
    // Checked with ASSERT because the top weapon is read with back() further down.
    ASSERT_EQ(static_cast<int>(ladder.guns.size()), GunManager::kAllWeaponsCount);
    EXPECT_EQ(ladder.maxGunIndex, GunManager::kAllWeaponsCount - 1);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelComponent()->maxGunIndex, GunManager::kAllWeaponsCount - 1);
    // The most stickmen that can be collected is the slot count of the top weapon, and the
    // progression strip below has one mark more than that.
    EXPECT_EQ(ladder.maxCollectableStickmanCount, ladder.guns.back()->slotCount());
    EXPECT_EQ(Prefs::GetInt("FillableCurrentWeaponIndex", -1), GunManager::kAllWeaponsCount - 1);
    WeaponSelectionData selection;
    // The weapon selection is kept as JSON text in one key; both of its lists must hold a 1 for
    // every weapon.
    ASSERT_TRUE(Json::Parse(Prefs::GetString("WeaponSelectionData"), selection, "test"));
    EXPECT_EQ(selection.weaponFlags, std::vector<int>(GunManager::kAllWeaponsCount, 1));
    EXPECT_EQ(selection.isSkinUnlockedFlags, std::vector<int>(GunManager::kAllWeaponsCount, 1));
    EXPECT_EQ(GunProgressionSlide::Instance()->markCount(), ladder.maxCollectableStickmanCount + 1)
        << "the strip reaches the top weapon";
    // The fallback of -1 tells a key that was not written from a stored 0. The operation table
    // below relies on the same trick.
    EXPECT_EQ(Prefs::GetInt("IsBonusLevel", -1), 0);
    // The defaults of a first run: the runner runs alone at 12, the stored camera is the default.
    EXPECT_FALSE(LinearCharacterController::Instance()->stopMovementOnRelease);
    EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->movementSpeed, 12.0f);
    EXPECT_FLOAT_EQ(m->fovText->value(), CreativeManager::DefaultCamera().cameraFov);
    EXPECT_FALSE(GunManager::Instance()->isLaserUnlocked);
}

// One operation, what it must store and what the scene must show afterwards.
struct OperationCase {
    const char* what;
    std::function<void(CreativeManager&)> operation;
    std::function<void(CreativeManager&)> expect;
    int framesBetween = 0; // stepped after the operation, for what moves over time
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its name and
// not as the raw bytes of the struct.
void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.what; }

// The lambdas capture nothing and are handed the manager, because the table is built before any
// game runs. Each case starts its own game, so its expected values are one step from the defaults
// and do not depend on the cases before it.
const OperationCase kOperations[] = {
    {"release-run switch", [](CreativeManager& m) { m.ClickToggleMovementRelease(); },
     [](CreativeManager&) {
         // The stored flag and the controller's field are opposites: release-run 0 means that the
         // runner stops when the finger lifts. The first press moves the default of 1 to 0.
         EXPECT_EQ(Prefs::GetInt("Creative_ReleaseRun", -1), 0);
         EXPECT_TRUE(LinearCharacterController::Instance()->stopMovementOnRelease);
     }},
    {"obstacle switch", [](CreativeManager& m) { m.ClickToggleObstacleStatu(); },
     [](CreativeManager&) {
         EXPECT_EQ(Prefs::GetInt("Creative_Obstacle", -1), 0);
         EXPECT_EQ(ActiveObstacles(), 0);
     }},
    {"environment switch", [](CreativeManager& m) { m.ClickToggleEnvironmentStatu(); },
     [](CreativeManager&) {
         EXPECT_EQ(Prefs::GetInt("EnvironmentStatu", -1), 0);
         const EnvironmentManager& e = *EnvironmentManager::Instance();
         // Each theme has its own environment object, and the level's index picks the one that is
         // on show and has to go off.
         const int theme = LevelManager::Instance()->GetCurrentLevelComponent()->environmentIndex;
         EXPECT_FALSE(e.environmentDatas[static_cast<size_t>(theme)].environmentObject->activeSelf());
     }},
    {"laser switch", [](CreativeManager& m) { m.ClickToggleLaser(); },
     [](CreativeManager&) {
         // The stored value runs against the key's name: 0 goes with an unlocked laser. A first
         // run has it hidden, so one press stores 0.
         EXPECT_EQ(Prefs::GetInt("isLaserOpen", -1), 0);
         EXPECT_TRUE(GunManager::Instance()->isLaserUnlocked);
     }},
    {"road key colour", [](CreativeManager& m) { m.ChangeColor_Road(1); },
     [](CreativeManager&) {
         EXPECT_EQ(Prefs::GetInt("RoadColorIndex", -1), 1);
         EXPECT_TRUE(AllAre(RoadColours(), CreativeManager::KeyColor(1)));
     }},
    {"sky key colour", [](CreativeManager& m) { m.ChangeColor_Skybox(2); },
     [](CreativeManager&) {
         EXPECT_EQ(Prefs::GetInt("SkyboxColorIndex", -1), 2);
         // Horizon, top and fog must all take the key colour; if one of them kept the theme's
         // colour, the backdrop would not be a single flat colour.
         EXPECT_EQ(MainCamera().backgroundColor, CreativeManager::KeyColor(2));
         EXPECT_EQ(MainCamera().backgroundTopColor, CreativeManager::KeyColor(2));
         EXPECT_EQ(SceneManager::activeScene()->System<RenderSettings>().fogColor, CreativeManager::KeyColor(2));
     }},
    {"stickman colour", [](CreativeManager& m) { m.ChangeColor_Stickman(0); },
     [](CreativeManager& m) {
         EXPECT_EQ(Prefs::GetInt("StickmanColorIndex", -1), 0);
         // The expected colour is read from the button's own image, so the button and the stickmen
         // cannot drift apart.
         EXPECT_EQ(CollectableStickmanManager::Instance()->stickmanColor, m._stickmanColorButtons[0]->color);
     }},
    {"damage plus", [](CreativeManager& m) { m.IncrementalDamage(1); },
     [](CreativeManager& m) {
         // The stored level counts from 0 and the label from 1, so a stored 1 is shown as "2 lvl".
         EXPECT_EQ(Prefs::GetInt("EndDamageIncrementalLevel", -1), 1);
         EXPECT_EQ(m.damageLevelText->text(), "2 lvl");
     }},
    {"range plus", [](CreativeManager& m) { m.IncrementalRange(1); },
     [](CreativeManager& m) {
         EXPECT_EQ(Prefs::GetInt("EndRangeIncrementalLevel", -1), 1);
         EXPECT_EQ(m.rangeLevelText->text(), "2 lvl");
     }},
    {"strip height", [](CreativeManager& m) { m._gunProgressionBarText->SetValue(400.0f); m.SetGunBarPos(); },
     [](CreativeManager&) {
         EXPECT_FLOAT_EQ(Prefs::GetFloat("GunProgressionBarPositionY"), 400.0f);
         const GameObject& strip = GunProgressionSlide::Instance()->gameObject();
         // The const_cast is needed because Of takes a non-const object; the position is only read
         // here.
         EXPECT_FLOAT_EQ(ui::RectTransform::Of(const_cast<GameObject&>(strip)).anchoredPosition().y, 400.0f);
     }},
    {"target level", [](CreativeManager& m) { m._targetLevelText->SetValue(12.0f); m.SetTargetLevel(); },
     [](CreativeManager&) {
         EXPECT_EQ(Prefs::GetInt("LevelNo"), 12);
         EXPECT_EQ(Prefs::GetInt("LevelNoText"), 12);
     }},
    {"target level past the last file", [](CreativeManager& m) { m._targetLevelText->SetValue(83.0f); m.SetTargetLevel(); },
     [](CreativeManager&) {
         // The two keys part here: LevelNoText keeps the typed 83, while LevelNo goes through the
         // same normalising that the scene controller offers.
         EXPECT_EQ(Prefs::GetInt("LevelNo"), SceneController::NormaliseLevelFile(83)) << "a file that exists";
         EXPECT_EQ(Prefs::GetInt("LevelNoText"), 83);
     }},
    {"speed slider", [](CreativeManager& m) { m._movementSpeedSlider->SetValue(20.0f); },
     [](CreativeManager& m) {
         // Moving the slider is the whole operation: its change listener has to store the value,
         // update the runner and rewrite the label without a further call.
         EXPECT_FLOAT_EQ(Prefs::GetFloat("Creative_MovementSpeed"), 20.0f);
         EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->movementSpeed, 20.0f);
         EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->initialMovementSpeed, 20.0f)
             << "the level's start would put the old speed back";
         EXPECT_EQ(m._movementspeedText->text(), "20");
     }},
    {"light slider", [](CreativeManager& m) { m._lightSlider->SetValue(90.0f); },
     [](CreativeManager& m) {
         EXPECT_FLOAT_EQ(Prefs::GetFloat("Creative_Light"), 90.0f);
         // The slider turns only the light's yaw. The pitch has to stay at 50 degrees, which is
         // why both angles are checked.
         const Vec3 euler = QuatToEuler(SceneManager::activeScene()->Find<DirectionalLight>()->transform().rotation());
         EXPECT_NEAR(euler.x, 50.0f, 0.01f);
         EXPECT_NEAR(euler.y, 90.0f, 0.01f);
         EXPECT_EQ(m._lightText->text(), "90");
     }},
    {"side camera", [](CreativeManager& m) { m.TurnSideCameraValues(); },
     [](CreativeManager& m) {
         CameraData stored;
         ASSERT_TRUE(Json::Parse(Prefs::GetString("GameCameraData"), stored, "test"));
         EXPECT_EQ(stored.cameraPositions, CreativeManager::SideCamera().cameraPositions);
         EXPECT_EQ(stored.cameraRotations, CreativeManager::SideCamera().cameraRotations);
         EXPECT_FLOAT_EQ(m.position_x->value(), 20.0f);
         // The stored data and the fields change at once, but the virtual camera glides to its
         // place, so it is read after the extra frames and with a tolerance.
         const VirtualCamera& creative = *CameraManager::Instance()->vcams[CameraManager::kCreativeCamera];
         EXPECT_NEAR(creative.followOffset.x, 20.0f, 1e-3f);
         EXPECT_NEAR(creative.pan, -90.0f, 1e-3f);
     },
     40}, // the move takes half a second
    {"camera fields", [](CreativeManager& m) {
         // Typing into the fields has no effect by itself here; UpdateCameraValues gathers them
         // into one stored camera. One position, one rotation and the field of view are changed,
         // so each of the three parts of the data is covered.
         m.position_y->SetValue(6.5f);
         m.rotation_x->SetValue(12.0f);
         m.fovText->SetValue(48.0f);
         m.UpdateCameraValues();
     },
     [](CreativeManager&) {
         CameraData stored;
         ASSERT_TRUE(Json::Parse(Prefs::GetString("GameCameraData"), stored, "test"));
         EXPECT_FLOAT_EQ(stored.cameraPositions.y, 6.5f);
         EXPECT_FLOAT_EQ(stored.cameraRotations.x, 12.0f);
         EXPECT_FLOAT_EQ(stored.cameraFov, 48.0f);
     }},
};

// Joins the creative fixture's start helpers with GoogleTest's parameter access, so one test body
// can serve the whole table.
class CreativeOperationTest : public CreativeManagerTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(CreativeOperationTest, StoresItsKeyAndChangesTheTake) {
    SCOPED_TRACE(GetParam().what);
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    GetParam().operation(*m);
    // For all but the side camera this is zero frames, so the effect must already be there when
    // the operation returns.
    Step(GetParam().framesBetween);
    GetParam().expect(*m);
}

INSTANTIATE_TEST_SUITE_P(Creative, CreativeOperationTest, ::testing::ValuesIn(kOperations));

TEST_F(CreativeManagerTest, TheLevelFieldPlaysBonusLevelsPastTheLastLevel) {
    struct Case {
        int typed;
        int bonusFlag, bonusIndex, levelNo;
    };
    // Level 80 is the last ordinary one. Typing 81 gives bonus level 81 - 80 = 1 and leaves
    // LevelNo at the 3 the game was started with, while 80 is stored as an ordinary level with the
    // bonus flag at 0.
    for (const Case c : {Case{81, 1, 1, 3}, Case{80, 0, 0, 80}}) {
        SCOPED_TRACE(c.typed);
        // Clears what the previous case stored, before the game starts and reads its settings.
        Prefs::DeleteAll();
        CreativeManager* m = StartCreative();
        ASSERT_NE(m, nullptr);
        m->_targetLevelText->SetValue(static_cast<float>(c.typed));
        m->GoToLevel();
        EXPECT_EQ(Prefs::GetInt("IsBonusLevel", -1), c.bonusFlag);
        EXPECT_EQ(Prefs::GetInt("BonusLevelIndex", 0), c.bonusIndex);
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.levelNo);
        // The two display keys are checked only for an ordinary level, where both follow the typed
        // number.
        if (c.bonusFlag == 0) {
            EXPECT_EQ(Prefs::GetInt("LevelNoText"), c.levelNo);
            EXPECT_EQ(Prefs::GetInt("LevelDisplayNo"), c.levelNo);
        }
        // Ends this game so that the next pass starts from nothing.
        GameScenes::Shutdown();
    }
}

TEST_F(CreativeManagerTest, UpgradeLevelsStopAtTheirEnds) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    m->IncrementalDamage(-1);
    // Asks for the key itself, since reading a 0 could not tell an untouched store from one
    // rewritten with the same level.
    EXPECT_FALSE(Prefs::HasKey("EndDamageIncrementalLevel")) << "a minus at level 0 changes nothing";
    EXPECT_EQ(m->damageLevelText->text(), "1 lvl");
    // Written behind the panel's back: the operation must start from the stored level, so 2 - 1
    // gives 1 and the label reads "2 lvl".
    Prefs::SetInt("EndDamageIncrementalLevel", 2);
    m->IncrementalDamage(-1);
    EXPECT_EQ(Prefs::GetInt("EndDamageIncrementalLevel"), 1);
    EXPECT_EQ(m->damageLevelText->text(), "2 lvl");

    // Starts one below the cap: the first press reaches 101 and the second must leave it there.
    Prefs::SetInt("StickmanIncrementalLevel", 100);
    m->IncrementalStickman();
    EXPECT_EQ(Prefs::GetInt("StickmanIncrementalLevel"), 101);
    m->IncrementalStickman();
    EXPECT_EQ(Prefs::GetInt("StickmanIncrementalLevel"), 101) << "101 is the most";
}

TEST_F(CreativeManagerTest, TheStartStickmenPlusHandsTheGunAStickman) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    Step(10);
    // Taken after a few frames of play and before the press, so the check at the end measures only
    // what the press adds.
    const int before = GunManager::CurrentGun()->stickmenCount();
    m->IncrementalStickman();
    // The stickman needs time to reach the gun, so the count is read half a second or so later and
    // not straight after the press.
    Step(30);
    EXPECT_EQ(Prefs::GetInt("StickmanIncrementalLevel"), 1);
    // The stickman handed over is the first collected, so the start stickman joins with it.
    EXPECT_EQ(GunManager::CurrentGun()->stickmenCount(), before + 2);
}

TEST_F(CreativeManagerTest, TheFireMultiplierScalesEachWeaponsOwnIntervalHoweverOftenApplied) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    const std::vector<float> own = Intervals();
    // Applying 0.5 three times must still give half of each weapon's own interval. Multiplying the
    // current interval each time would leave 0.5 * 0.5 * 0.5 = 0.125 of it.
    for (int times = 0; times < 3; ++times) {
        m->_fireInterval->SetValue(0.5f);
        m->SetFireInterval();
    }
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireIntervalMultiplier"), 0.5f);
    const std::vector<float> now = Intervals();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(now.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) EXPECT_FLOAT_EQ(now[i], own[i] * 0.5f) << "weapon " << i;
    m->_fireInterval->SetValue(1.0f);
    m->SetFireInterval();
    // Exact equality is fair here: a float times 1.0 is the same float, so any difference means
    // that the weapon's own interval was lost.
    EXPECT_EQ(Intervals(), own);
}

// Button 3 is the theme's own look, so it differs with the level's environment.
TEST_F(CreativeManagerTest, TheNormalSkyAndRoadButtonsBringTheThemeBack) {
    std::vector<Color> skies;
    for (const int level : {4, 1}) { // environments 0 and 1
        Prefs::DeleteAll();
        CreativeManager* m = StartCreative(level);
        ASSERT_NE(m, nullptr);
        // With an empty store the panel leaves the theme's look in place, so these are the
        // reference values for the way back.
        const Color horizon = MainCamera().backgroundColor, top = MainCamera().backgroundTopColor;
        const std::vector<Color> road = RoadColours();
        m->ChangeColor_Skybox(0);
        m->ChangeColor_Road(2);
        // Proves that the key colour really replaced the sky; without it the checks after the
        // restore could pass with buttons that do nothing.
        ASSERT_NE(MainCamera().backgroundColor, horizon);
        m->ChangeColor_Skybox(CreativeManager::kNormalLook);
        m->ChangeColor_Road(CreativeManager::kNormalLook);
        EXPECT_EQ(MainCamera().backgroundColor, horizon);
        EXPECT_EQ(MainCamera().backgroundTopColor, top);
        EXPECT_EQ(RoadColours(), road);
        skies.push_back(horizon);
        GameScenes::Shutdown();
    }
    // The two themes must differ, or a restore to one fixed look would satisfy both passes.
    EXPECT_NE(skies[0], skies[1]);
}

// What a damaged or hand-edited store may hold: each is held to its range on read.
TEST_F(CreativeManagerTest, StoredValuesOutOfRangeAreHeldToTheirRange) {
    // All of these are written before the game starts, because the panel reads and applies them
    // during its setup.
    Prefs::SetFloat("Creative_MovementSpeed", 1e6f);
    Prefs::SetFloat("Creative_Light", -1e9f);
    Prefs::SetFloat("FireIntervalMultiplier", 0.0f); // would fire every frame
    Prefs::SetFloat("GunProgressionBarPositionY", -500.0f);
    Prefs::SetInt("RoadColorIndex", 9);
    Prefs::SetInt("SkyboxColorIndex", -4);
    Prefs::SetInt("StickmanColorIndex", 40);
    Prefs::SetInt("isLaserOpen", 7);
    Prefs::SetInt("Creative_ReleaseRun", -3);
    Prefs::SetString("GameCameraData",
                     R"({"cameraPositions":{"x":1e9,"y":5,"z":-6},"cameraRotations":{"x":10,"y":0,"z":0},"cameraFov":1000})");
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->movementSpeed, CreativeManager::kMaxSpeed);
    EXPECT_FLOAT_EQ(m->_lightSlider->value(), CreativeManager::kMinLight);
    const GunManager& ladder = *GunManager::Instance();
    // The multiplier of 0 is raised to the smallest allowed one and applied to the weapon's own
    // interval, which the manager keeps in initialFireIntervalList.
    EXPECT_FLOAT_EQ(ladder.guns.front()->_fireInterval, m->initialFireIntervalList.front() * CreativeManager::kMinFireMultiplier);
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(GunProgressionSlide::Instance()->gameObject()).anchoredPosition().y,
                    CreativeManager::kMinBarY);
    // The held colour index is written back: 9 becomes the normal look, the last road choice, and
    // -4 becomes 0. The stored key is therefore valid for the next reader.
    EXPECT_EQ(Prefs::GetInt("RoadColorIndex"), CreativeManager::kNormalLook);
    EXPECT_EQ(Prefs::GetInt("SkyboxColorIndex"), 0);
    // Index 40 is held to the last button, so the list of buttons sets the upper end.
    EXPECT_EQ(CollectableStickmanManager::Instance()->stickmanColor, m->_stickmanColorButtons.back()->color);
    // The two switches treat a bad value differently: the laser's 7 falls back to its default,
    // while release-run's -3 is clamped to the nearest end, 0, which means stopping on release.
    EXPECT_FALSE(ladder.isLaserUnlocked) << "out of range reads as the default: hidden";
    EXPECT_TRUE(LinearCharacterController::Instance()->stopMovementOnRelease) << "-3 is held to 0";
    // Only x and the field of view were out of range in the stored camera; each is held to its own
    // limit, and the camera as a whole is not thrown away.
    EXPECT_FLOAT_EQ(m->position_x->value(), CreativeManager::kMostCameraOffset);
    EXPECT_FLOAT_EQ(m->fovText->value(), CreativeManager::kMaxFov);
}

TEST_F(CreativeManagerTest, AnUnreadableOrUnplacedCameraGivesTheDefaultPreset) {
    // The first text does not parse. The second parses and has a usable field of view, but its
    // position is all zeros, which counts as a camera that was not placed.
    for (const char* stored : {"{not json", R"({"cameraPositions":{"x":0,"y":0,"z":0},"cameraRotations":{"x":0,"y":0,"z":0},"cameraFov":30})"}) {
        SCOPED_TRACE(stored);
        // The store is cleared first, since clearing it later would also remove the damaged camera
        // under test.
        Prefs::DeleteAll();
        Prefs::SetString("GameCameraData", stored);
        CreativeManager* m = StartCreative();
        ASSERT_NE(m, nullptr);
        // Afterwards the stored text itself must hold the default preset, so a later read does not
        // meet the damaged value again.
        m->InitGameCameraDatas();
        CameraData now;
        ASSERT_TRUE(Json::Parse(Prefs::GetString("GameCameraData"), now, "test"));
        EXPECT_EQ(now.cameraPositions, CreativeManager::DefaultCamera().cameraPositions);
        EXPECT_FLOAT_EQ(now.cameraFov, CreativeManager::DefaultCamera().cameraFov);
        GameScenes::Shutdown();
    }
}

TEST_F(CreativeManagerTest, SettingsComeBackWithTheNextScene) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    m->ChangeColor_Road(0);
    m->ClickToggleObstacleStatu();
    m->_movementSpeedSlider->SetValue(25.0f);
    SceneManager::LoadScene("Game"); // the next take
    // The old manager belongs to the scene being replaced. The step brings in the new scene before
    // the wait starts, so that the old instance, already initialised, is not taken for the new
    // one; the pointer is then fetched again.
    Step();
    m = AwaitCreative();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(AllAre(RoadColours(), CreativeManager::KeyColor(0)));
    EXPECT_EQ(ActiveObstacles(), 0);
    EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->movementSpeed, 25.0f);
    // The slider is checked as well as the runner, so the panel shows the speed that is in force.
    EXPECT_FLOAT_EQ(m->_movementSpeedSlider->value(), 25.0f);
}

TEST_F(CreativeManagerTest, ResetPutsEverySettingBack) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    // Road and intervals are recorded while the level still has its own look, and the reset is
    // compared with them at the end.
    const std::vector<Color> road = RoadColours();
    const std::vector<float> own = Intervals();
    m->ClickToggleUIStatu();
    m->ClickToggleEnvironmentStatu();
    m->_movementSpeedSlider->SetValue(30.0f);
    m->IncrementalDamage(1);
    m->IncrementalRange(1);
    m->ChangeColor_Road(0);
    m->ChangeColor_Skybox(1);
    m->ChangeColor_Stickman(2);
    m->_lightSlider->SetValue(100.0f);
    // A multiplier of 2 makes each interval differ from its own value, so the comparison after the
    // reset has something to undo.
    m->_fireInterval->SetValue(2.0f);
    m->SetFireInterval();
    m->TurnFrontCameraValues();
    m->ResetAllValues();
    EXPECT_TRUE(m->_UIStatu);
    EXPECT_EQ(Prefs::GetInt("EnvironmentStatu"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Creative_MovementSpeed"), 12.0f);
    EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->movementSpeed, 12.0f);
    EXPECT_EQ(Prefs::GetInt("EndDamageIncrementalLevel"), 0);
    EXPECT_EQ(Prefs::GetInt("EndRangeIncrementalLevel"), 0);
    // Index 3 is the button for the theme's own look, which is why the road colours must match
    // those recorded at the start.
    EXPECT_EQ(Prefs::GetInt("RoadColorIndex"), 3);
    EXPECT_EQ(Prefs::GetInt("SkyboxColorIndex"), 3);
    EXPECT_EQ(Prefs::GetInt("StickmanColorIndex"), 6);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Creative_Light"), -45.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("GunProgressionBarPositionY"), 255.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireIntervalMultiplier"), 1.0f);
    EXPECT_EQ(Intervals(), own);
    EXPECT_EQ(RoadColours(), road);
    CameraData camera;
    ASSERT_TRUE(Json::Parse(Prefs::GetString("GameCameraData"), camera, "test"));
    // The front camera was stored just before the reset, so finding the default position shows
    // that the reset overwrote it.
    EXPECT_EQ(camera.cameraPositions, CreativeManager::DefaultCamera().cameraPositions);
    // The speed listener is not doubled by the reset.
    int stores = 0;
    m->_movementSpeedSlider->onValueChanged.Subscribe([&stores](float) { ++stores; });
    m->_movementSpeedSlider->SetValue(14.0f);
    EXPECT_EQ(stores, 1);
    EXPECT_FLOAT_EQ(LinearCharacterController::Instance()->movementSpeed, 14.0f);
}

TEST_F(CreativeManagerTest, ThePanelButtonHidesThePanelThenBringsItBackOnTheCreativeCamera) {
    CreativeManager* m = StartCreative();
    ASSERT_NE(m, nullptr);
    m->PanelOpenClose();
    // The panel shrinks over time and is hidden by its scale, so 40 frames pass before the scale
    // is read, with a small tolerance. The same wait follows the second press.
    Step(40);
    EXPECT_NEAR(m->panel->localScale().x, 0.0f, 1e-4f);
    EXPECT_EQ(CameraManager::Instance()->activeVirtualCam, CameraManager::Instance()->vcams[0]) << "not playing: the start camera";
    m->PanelOpenClose();
    Step(40);
    EXPECT_NEAR(m->panel->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(CameraManager::Instance()->activeVirtualCam, CameraManager::Instance()->vcams[CameraManager::kCreativeCamera]);
    EXPECT_EQ(Prefs::GetString("GameCameraData").find("null"), std::string::npos) << "the default camera is stored";
}

} // namespace
} // namespace sf::game::test
