/*
 * Compares the list that a component type keeps of its own instances with the search through whole
 * scenes. SetUp makes an empty scene active, and the tests fill it with Listed components that are
 * active, hidden, kept across loads or being destroyed. The list has to give the same instances in
 * the same order, and none from a scene that has been replaced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/InstanceList.h"
#include "engine/scene/SceneManager.h"

namespace sf::test {
namespace {

// Naming itself as the template argument gives Listed a base class, and so a list, that no other
// component type shares.
class Listed : public Component, public InstanceList<Listed> {};

class InstanceListTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Empty", [](Scene&) {});
        SceneManager::LoadScene("Empty");
        SceneManager::EndFrame();
    }
    void TearDown() override { engine.Reset(); }
    static Scene& Active() { return *SceneManager::activeScene(); }
    static Listed& Make(const char* name) { return Active().CreateGameObject(name).AddComponent<Listed>(); }
    static void Frame() {
        SceneManager::Tick(1.0f / 60.0f);
        SceneManager::EndFrame();
    }
    Engine engine;
};

// The list stands in for the whole-scene search, so it must find exactly what that finds, in its order.
TEST_F(InstanceListTest, FindsWhatTheSceneSearchFindsInItsOrder) {
    Listed& kept = Make("kept"); // made first, found after the active scene's
    SceneManager::DontDestroyOnLoad(kept.gameObject());
    Make("first");
    GameObject& hidden = Make("hidden").gameObject();
    hidden.SetActive(false);
    GameObject& parent = Active().CreateGameObject("hidden parent");
    parent.SetActive(false);
    Active().CreateGameObject("under a hidden parent", &parent.transform()).AddComponent<Listed>();
    // No frame ends before the search, so both of these still exist; they must be left out
    // already, even when inactive ones are asked for.
    Active().Destroy(Make("object going").gameObject());
    Active().Destroy(Make("component going"));
    Make("last");
    for (bool includeInactive : {false, true}) {
        const std::vector<Listed*> searched = SceneManager::FindAll<Listed>(includeInactive);
        EXPECT_EQ(Listed::FindAll(includeInactive), searched) << "includeInactive " << includeInactive;
        // Seven are made. Without the two being destroyed 5 remain, and without the hidden one and
        // the one under a hidden parent 3.
        EXPECT_EQ(searched.size(), includeInactive ? 5u : 3u);
    }
}

TEST_F(InstanceListTest, DestroyedInstancesLeaveTheListAndANewSceneStartsWithoutTheOldOnes) {
    Listed& going = Make("going");
    Listed& staying = Make("staying");
    Active().Destroy(going.gameObject());
    Frame();
    EXPECT_EQ(Listed::FindAll(), std::vector<Listed*>{&staying});
    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    // Asking for inactive ones too proves that the old scene's instances are gone and not merely
    // filtered out.
    EXPECT_TRUE(Listed::FindAll(true).empty());
    Listed& fresh = Make("fresh");
    EXPECT_EQ(Listed::FindAll(), std::vector<Listed*>{&fresh});
}

} // namespace
} // namespace sf::test
