/*
 * Checks how stickmen on the road join the gun and how they get their colour. The scene holds the
 * managers, a runner with its gun and start stickman, and two road stickmen under their own
 * manager. GameManager.Init then sets these up in the given order, after which a test touches a
 * stickman through Interract and reads the gun's list and the number of collection events.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/StickmanFigure.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/RunnerTemplate.h"
#include "game/weapons/Gun.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

// The two colours differ from each other and from white, so a match with the second proves that
// the stored index was used.
const Color kPalette[] = {Color::FromBytes(10, 20, 30), Color::FromBytes(200, 40, 40)};

class CollectableStickmanTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Stored before the scene is loaded, so the choice is there when the colours are handed
        // out.
        Prefs::SetInt("StickmenColorIndex", 1);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<GameDataManager>().stickmanColors = {kPalette[0], kPalette[1]};
            RunnerTemplate::Build(s, RunnerSettings{});
            GameObject& group = s.CreateGameObject("Stickmen");
            group.AddComponent<CollectableStickmanManager>();
            for (float z : {6.0f, 9.0f}) {
                GameObject& o = s.CreateGameObject("Road Stickman", &group.transform());
                o.transform().SetPosition({0.0f, 0.0f, z});
                // Built white on purpose: a figure that was not recoloured cannot pass for one in
                // the palette colour.
                StickmanFigure::Build(o, Colors::white);
                o.AddComponent<BoxCollider>().SetIsTrigger(true);
                o.AddComponent<CollectableStickman>();
            }
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // Called only after the scene has loaded, because it initialises the objects found there.
        gm->Init();
        gun = SceneManager::FindAll<Gun>().front();
        player = SceneManager::FindAll<Player>().front();
        // Subscribed after Init, so the counter covers just the collections a test causes. The
        // token stays in the fixture for the length of the test.
        collected = gm->OnStickmanCollected.Subscribe([this] { ++collections; });
    }
    // The start stickman has the same component, so road stickmen are told apart by name.
    // Collected ones keep that name and still count, hence the second is at index 1 even after the
    // first was taken. A bad index makes at() throw.
    CollectableStickman& Road(size_t i) const {
        std::vector<CollectableStickman*> road;
        for (CollectableStickman* s : SceneManager::FindAll<CollectableStickman>())
            if (s->gameObject().name() == "Road Stickman") road.push_back(s);
        return *road.at(i);
    }

    GameManager* gm = nullptr;
    Gun* gun = nullptr;
    Player* player = nullptr;
    EventToken collected;
    int collections = 0;
};

TEST_F(CollectableStickmanTest, FirstCollectedGoesFirstAndTheStartStickmanSecond) {
    GameObject& first = Road(0).gameObject();
    Road(0).Interract(player->transform());
    // One touch gives two entries: the touched stickman takes slot 0 and the start stickman
    // follows into slot 1.
    ASSERT_EQ(gun->stickmenCount(), 2);
    EXPECT_EQ(&gun->collectedStickmen[0]->gameObject(), &first);
    EXPECT_EQ(gun->collectedStickmen[1]->name(), "Start Stickman");
    EXPECT_EQ(collections, 1) << "the start stickman joins without a collection of its own";

    // The built-in pistol has two slots: a further stickman finds no place and is dropped.
    ASSERT_EQ(gun->slotCount(), 2);
    CollectableStickman& second = Road(1);
    // Guards against picking the collected stickman again, which would make the checks on a full
    // gun meaningless.
    ASSERT_NE(&second.gameObject(), &first);
    const Handle handle = second.gameObject().handle();
    second.Interract(player->transform());
    SceneManager::EndFrame();
    EXPECT_EQ(gun->stickmenCount(), 2);
    EXPECT_EQ(Object::Resolve(handle), nullptr);
    // The event is raised even for a stickman that found no slot, so it counts touches and not
    // places filled.
    EXPECT_EQ(collections, 2);
}

TEST_F(CollectableStickmanTest, TheManagerListsEveryStickmanAndGivesThemThePaletteColour) {
    const CollectableStickmanManager* manager = CollectableStickmanManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->stickmen.size(), 3u) << "two on the road and the start stickman";
    for (const Ref<CollectableStickman>& s : manager->stickmen) {
        // A missing renderer ends the test here, before the next line would dereference it.
        ASSERT_NE(s->stickmanRenderer.Get(), nullptr) << s->gameObject().name();
        EXPECT_EQ(s->stickmanRenderer->drawnMaterial().color, kPalette[1]) << s->gameObject().name();
    }
}

} // namespace
} // namespace sf::game::test
