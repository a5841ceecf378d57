/*
 * Lets the level templates supply a generator and then instantiates some of its prefabs in the
 * loaded scene. One test casts a ray at each object that can be shot, and the other compares the
 * road's material colours with a palette. Both take the prefabs from the generator, so they check
 * what a level would receive.
 */
#include "game/templates/LevelTemplates.h"

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/Palette.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/Breakable.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

class LevelTemplatesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            // Supply fills the generator's prefab fields while the scene is being built, so they
            // are ready when SetUp fetches the instance.
            LevelTemplates::Supply(s.CreateGameObject("Level Generator").AddComponent<LevelGenerator>());
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        generator = LevelGenerator::Instance();
        ASSERT_NE(generator, nullptr);
    }
    LevelGenerator* generator = nullptr;
};

// Whatever has hit points must be seen by the gun's aim ray, or it could never be shot down.
TEST_F(LevelTemplatesTest, EveryShootableObjectStandsInTheGunsLineOfFire) {
    // Holds pointers to templates the generator owns, so its prefab lists must not change while
    // this one is in use.
    std::vector<const Template*> shootable{&generator->_skinCasePrefab, &generator->_explosiveBarrelPrefab,
                                           &generator->_escapingGiantPrefab};
    for (const Template& block : generator->_breakableObstaclePrefabs) shootable.push_back(&block);
    // Objects stand 20 m apart and stay in the scene. The ray starts 5 m in front of one and is 10
    // m long, so for z = 40 it covers 35 to 45 and stays well short of the centres at 20 and 60.
    float z = 20.0f;
    for (const Template* t : shootable) {
        // Adds the template's name to a failure message, which would otherwise not tell which
        // round of the loop failed.
        SCOPED_TRACE(t->name);
        GameObject& o = SceneManager::activeScene()->Instantiate(*t, {0.0f, 0.0f, z}, kIdentityRotation);
        ASSERT_NE(o.GetComponent<Breakable>(), nullptr);
        Frame();
        RaycastHit hit;
        // The ray accepts trigger colliders but looks at the breakable layer alone. An object on
        // another layer fails here even if it has a collider.
        ASSERT_TRUE(Physics::Raycast({0.0f, 0.8f, z - 5.0f}, Vec3s::forward, hit, 10.0f,
                                     LayerMask::Layer(Breakable::kLayer), QueryTriggerInteraction::Collide));
        // The collider may sit on a child, so the hit must belong to the object's tree and need
        // not be its root.
        EXPECT_TRUE(hit.transform().IsChildOf(o.transform()));
        z += 20.0f;
    }
}

// The look is data: a palette named at start-up colours what the templates build afterwards.
TEST_F(LevelTemplatesTest, TheRoadIsBuiltInThePalettesColours) {
    Palette night;
    night.road = Color::FromBytes(20, 20, 30);
    night.roadEdge = Color::FromBytes(200, 0, 200);
    // The generator got its prefabs in SetUp, before this palette was chosen. Finding the new
    // colours therefore shows that they are looked up when the part is instantiated and not when
    // the templates are supplied.
    Palette::Use(night);
    GameObject& part =
        SceneManager::activeScene()->Instantiate(generator->_roadPartPrefab, Vec3(0.0f), kIdentityRotation);
    const Transform* road = part.transform().Find("Road");
    const Transform* edge = part.transform().Find("Edge");
    ASSERT_TRUE(road && edge);
    EXPECT_EQ(road->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color, night.road);
    EXPECT_EQ(edge->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color, night.roadEdge);
}

} // namespace
} // namespace sf::game::test
