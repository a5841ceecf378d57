/*
 * Covers scene changes, the cached singleton lookup, objects kept across loads and the pace of
 * fixed steps. Two scenes are registered for each test: Empty, and Game, which also answers to an
 * alias and whose builder numbers its runs and stamps the Manager it makes with that number. A
 * load is only a request until EndFrame, so the tests follow LoadScene either with EndFrame or
 * with Frame, which ticks first.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {
namespace {

class Manager : public MonoSingleton<Manager> {
public:
    int generation = 0;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures the fixture and runs later, at the EndFrame that carries out a
        // load, so builds counts scenes really built and not requests.
        SceneManager::Register("Game", [this](Scene& s) {
            ++builds;
            s.CreateGameObject("manager").AddComponent<Manager>().generation = builds;
        }, {"game"});
        SceneManager::Register("Empty", [](Scene&) {});
    }
    // Members are destroyed in reverse order, so builds would go before engine. Resetting here
    // drops the registered builder and the scenes while the fixture is still whole.
    void TearDown() override { engine.Reset(); }
    // A load asked for before this call takes effect after the tick, so the old scene gets one
    // more frame.
    static void Frame() {
        SceneManager::Tick(1.0f / 60.0f);
        SceneManager::EndFrame();
    }
    Engine engine;
    int builds = 0;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("Game"));
    EXPECT_EQ(SceneManager::activeScene(), nullptr);
    SceneManager::EndFrame();
    ASSERT_NE(SceneManager::activeScene(), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Game");
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneManagerTest, AliasesNameTheSameSceneAndUnknownNamesAreRefused) {
    EXPECT_TRUE(SceneManager::LoadScene("game"));
    SceneManager::EndFrame();
    EXPECT_EQ(SceneManager::activeScene()->name(), "Game");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The refused name must leave nothing pending: this EndFrame neither changes the scene nor
    // builds Game a second time.
    SceneManager::EndFrame();
    EXPECT_EQ(SceneManager::activeScene()->name(), "Game");
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneManagerTest, InstanceIsCachedAndFoundAgainAfterAReload) {
    EXPECT_EQ(Manager::Instance(), nullptr); // never created on demand
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->generation, 1);
    EXPECT_EQ(Manager::Instance(), first);

    // Loading the scene that is already active builds it anew. The managers are told apart by
    // generation, not by address, because the new one may be allocated where the old one was.
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->generation, 2);

    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

// The one a scene search would find: the active scene's before the process-wide one's, never an
// inactive one or one being destroyed.
TEST_F(SceneManagerTest, InstancePrefersTheActiveSceneAndSkipsInactiveAndDestroyedOnes) {
    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    Scene& scene = *SceneManager::activeScene();
    GameObject& kept = scene.CreateGameObject("kept");
    Manager& persistent = kept.AddComponent<Manager>();
    SceneManager::DontDestroyOnLoad(kept);
    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Manager>();
    GameObject& gone = scene.CreateGameObject("gone");
    gone.AddComponent<Manager>();
    scene.Destroy(gone);
    Manager& local = scene.CreateGameObject("local").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &local) << "the active scene's first, though made last";
    scene.Destroy(local.gameObject());
    Frame();
    EXPECT_EQ(Manager::Instance(), &persistent) << "then the process-wide one, never the hidden or the destroyed one";
    // A fresh search would now prefer this one, as it is in the active scene; the cached instance
    // is still alive, so it stays the answer.
    hidden.SetActive(true);
    EXPECT_EQ(Manager::Instance(), &persistent) << "cached while it lives";
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndCanBeHeld) {
    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    // The 4 is the number of steps the load is spread over, one for each frame.
    auto op = SceneManager::LoadSceneAsync("Game", 4);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(op->progress);
    }
    // The steps share the range up to 0.9, so the first gives 0.9 / 4 = 0.225. The last tenth
    // comes only with activation, which is held back here although six frames have passed.
    EXPECT_FLOAT_EQ(progress[0], 0.225f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f); // held
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Empty");

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Game");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, ObjectsKeptAcrossLoadsSurviveWithTheirRoutines) {
    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    class Ticker : public Component {
    public:
        int ticks = 0;
        void Start() override { StartRoutine(Loop()); }
        Routine Loop() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    GameObject& kept = SceneManager::activeScene()->CreateGameObject("kept");
    Ticker& ticker = kept.AddComponent<Ticker>();
    // Unlike the plain references above, a Ref can tell whether its object still exists.
    Ref<Ticker> ref(ticker);
    SceneManager::DontDestroyOnLoad(kept);
    Frame();
    SceneManager::LoadScene("Game");
    Frame();
    // Sampled after the load has taken effect, so the three ticks that follow can only come from a
    // routine that moved with its object out of the replaced scene.
    const int before = ticker.ticks;
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(ref);
    EXPECT_EQ(&kept.scene(), &SceneManager::persistentScene());
    EXPECT_EQ(ticker.ticks, before + 3);
    EXPECT_EQ(SceneManager::Find<Ticker>(), &ticker);
}

TEST_F(SceneManagerTest, FixedStepsFollowTheTimeScale) {
    class Stepper : public Component {
    public:
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    SceneManager::LoadScene("Empty");
    SceneManager::EndFrame();
    Stepper& s = SceneManager::activeScene()->CreateGameObject("s").AddComponent<Stepper>();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(s.steps, 60);
    // At full scale each frame of 1/60 s gave one fixed step. At half scale two frames are needed
    // for one, so 60 frames add 30 and the count reaches 90; at zero none are added.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(s.steps, 90);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(s.steps, 90);
}

} // namespace
} // namespace sf::test
