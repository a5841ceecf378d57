/*
 * Builds a gun from a small weapon description and checks the resulting object tree. The fixture
 * registers a scene that places the gun under a scaled parent, loads it, finds the gun and
 * initialises it. The tests then follow the description's numbers, moving part, props and slots to
 * where they end up on the gun. The last two initialise slots and the laser themselves, because
 * they compare the state before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StickmanDummy.h"
#include "game/objects/StickmanFigure.h"
#include "game/templates/GunTemplate.h"
#include "game/templates/LevelTemplates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunObject.h"
#include "game/weapons/Laser.h"
#include "game/weapons/WeaponDef.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

// Differs from the colours of the props, so finding it on a slot's material shows that it came
// from the weapon's own slot colour.
const Color kSlots = Color::FromBytes(255, 60, 160);

// A slide that moves with two slots on it, one slot on the body, a sight on the slide.
WeaponDef SlideWeapon() {
    WeaponDef def;
    def.name = "Slide Gun";
    def.damage = 3;
    def.fireInterval = 0.3f;
    def.range = 12.0f;
    def.length = 2.5f;
    def.slotColor = kSlots;
    // A slot or prop names the part it rides on, and an empty name puts it on the body. Positions
    // are relative to that part, so the slide's own offset is not repeated in them.
    def.parts = {{"Slide", {0.0f, 0.5f, 0.0f}}};
    def.props = {{"Slide", "Cylinder", {0.0f, 0.3f, 1.0f}, Vec3(0.0f), Vec3(0.2f), Colors::red},
                 {"", "Tube", {0.0f, -0.5f, 0.0f}, Vec3(0.0f), Vec3(0.3f), Colors::black}};
    // Each pose lists turns for named bones. The third slot lists none, which covers a pose
    // without any changes.
    def.slots = {{{0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {"A", {{"UpperArm.L", {0.0f, 0.0f, 120.0f}}}}, "Slide"},
                 {{0.0f, 0.0f, 1.0f}, {90.0f, 0.0f, 0.0f}, {"B", {{"UpperLeg.R", {-90.0f, 0.0f, 0.0f}}}}, "Slide"},
                 {{0.0f, -1.0f, 0.0f}, Vec3(0.0f), {"C", {}}, ""}};
    return def;
}

// Keeps the order of the references, because the skeleton checks compare bones index by index.
// Each reference must still point to a live transform.
std::vector<std::string> Names(const std::vector<Ref<Transform>>& parts) {
    std::vector<std::string> names;
    for (const Ref<Transform>& p : parts) names.push_back(p->name());
    return names;
}

class GunTemplateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& ladder = s.CreateGameObject("Ladder");
            // A parent scale other than 1 makes local and world lengths differ, so a length used
            // in the wrong space shows up in the laser test.
            ladder.transform().SetLocalScale(Vec3(0.4f));
            s.Instantiate(GunTemplate::Build(SlideWeapon()), &ladder.transform());
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gun = SceneManager::Find<Gun>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the pointer without checking it again.
        ASSERT_NE(gun, nullptr);
        gun->Init();
    }
    Gun* gun = nullptr;
};

TEST_F(GunTemplateTest, CarriesTheWeaponsNumbersAndMarkers) {
    EXPECT_EQ(gun->gunName, "Slide Gun");
    EXPECT_EQ(gun->damage, 3);
    EXPECT_FLOAT_EQ(gun->_fireInterval, 0.3f);
    EXPECT_FLOAT_EQ(gun->_range, 12.0f);
    EXPECT_NE(gun->gameObject().GetComponent<GunObject>(), nullptr);
    EXPECT_TRUE(gun->_bulletPrefab.IsValid());
    ASSERT_TRUE(gun->_firingPoint && gun->_gunPartsParent);
    EXPECT_EQ(gun->_firingPoint->parent(), gun->_gunPartsParent.Get()) << "the muzzle moves with the body";
    // The muzzle sits at the front end of the gun, so its local z is the weapon's length of 2.5.
    EXPECT_EQ(gun->_firingPoint->localPosition(), Vec3(0.0f, 0.0f, 2.5f));
}

TEST_F(GunTemplateTest, SlotsRideOnTheirPartsAndPropsAreDrawn) {
    ASSERT_EQ(gun->slotCount(), 3);
    const Transform* slide = gun->_gunPartsParent->Find("Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->localPosition(), Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(gun->Slot(0)->transform().parent(), slide);
    EXPECT_EQ(gun->Slot(1)->transform().parent(), slide);
    EXPECT_EQ(gun->Slot(2)->transform().parent(), gun->_gunPartsParent.Get());
    // Slot 1 keeps its given position of (0, 0, 1) under the slide. Had the slide's offset been
    // added to it as well, y would be 0.5.
    EXPECT_EQ(gun->Slot(1)->transform().localPosition(), Vec3(0.0f, 0.0f, 1.0f));
    std::vector<MeshRenderer*> props;
    gun->_gunPartsParent->gameObject().GetComponentsInChildren(props, true);
    // The slots are still empty at this point, so the two renderers found are the two props.
    // "Tube" is the unknown shape.
    ASSERT_EQ(props.size(), 2u) << "an unknown shape is still drawn";
    EXPECT_EQ(props[0]->transform().parent(), slide);
}

TEST_F(GunTemplateTest, PreparedSlotsAreInvisiblePosedFiguresOfTheSkeletonOfEveryStickman) {
    GameObject& road = gun->scene().Instantiate(LevelTemplates::CollectableStickman());
    CollectableStickman& stickman = *road.GetComponent<CollectableStickman>();
    stickman.Init();
    // The road stickman and each slot figure are compared with this one list, so they must agree
    // in the names and in the order of their bones.
    const std::vector<std::string> skeleton(StickmanFigure::kBones.begin(), StickmanFigure::kBones.end());
    EXPECT_EQ(Names(stickman.rigParts), skeleton);
    EXPECT_NE(stickman.stickmanRenderer.Get(), nullptr);
    for (int i = 0; i < gun->slotCount(); ++i) {
        StickmanDummy& slot = *gun->Slot(i);
        EXPECT_FALSE(slot.ready()) << "a slot no stickman took yet holds no figure";
        EXPECT_EQ(slot.transform().childCount(), 0u) << i;
        // Init is what creates the figure. The checks before it and after it show that a slot
        // costs no child objects until then, and that the new figure starts with its renderer off.
        slot.Init();
        ASSERT_TRUE(slot.ready()) << i;
        EXPECT_EQ(Names(slot.rigParts), skeleton) << i;
        EXPECT_FALSE(slot.meshRenderer->enabled()) << i;
        EXPECT_EQ(slot.meshRenderer->sharedMaterial()->color, kSlots) << i;
        EXPECT_EQ(slot.stickmanModel.Get(), &slot.transform().GetChild(0)) << i;
    }
    const Transform& arm = *gun->Slot(0)->rigParts[3];
    ASSERT_EQ(arm.name(), "UpperArm.L");
    // If the two rotations are equal, the inverse of one times the other is no rotation at all, so
    // the angle left over is 0. The tolerance allows for float rounding.
    EXPECT_NEAR(glm::angle(glm::inverse(arm.localRotation()) * EulerToQuat({0.0f, 0.0f, 120.0f})), 0.0f, 1e-4f);
}

TEST_F(GunTemplateTest, TheLaserBeamReachesTheEndOfTheAimAndStartsClosed) {
    ASSERT_TRUE(gun->_laser);
    Laser& laser = *gun->_laser;
    EXPECT_FALSE(laser.isOpen());
    EXPECT_FALSE(laser.stickmanMesh->enabled());
    // The closed state is checked before this call, and the beam is measured after it.
    laser.Init();
    const Transform& beam = laser.lazerMesh->transform();
    // The beam's far end, in world units, is as far ahead of the muzzle as the aim reaches.
    const float farEnd = beam.TransformPoint({0.0f, 1.0f, 0.0f}).z;
    // The range of 12 is in world units although the gun hangs under a parent scaled by 0.4. A
    // beam sized in local units would reach 12 x 0.4 = 4.8 and fail here. The beam's mesh runs
    // from -1 to 1 along its own y axis, so those two points are its ends.
    EXPECT_NEAR(farEnd, gun->_firingPoint->position().z + gun->_range, 1e-3f);
    EXPECT_NEAR(beam.TransformPoint({0.0f, -1.0f, 0.0f}).z, laser.transform().position().z, 1e-3f);
}

} // namespace
} // namespace sf::game::test
