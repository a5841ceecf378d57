// One run of the app in this process, with a small game installed through its hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/AppTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace sf::test {
namespace {

// What the probe saw, kept in the fixture so it can be read after the run has destroyed the scene.
// The starting values of firstRandom and the screen size stay as they are if the probe never
// starts.
struct Journal {
    std::vector<std::string> events;
    std::vector<float> deltaTimes;
    int quitAtFrame = 0; // Application::Quit() from Update of this frame; 0 never
    float firstRandom = -1.0f;
    int screenWidth = 0, screenHeight = 0;
};

// The only component of the small game. It writes its callbacks into the journal, which has to be
// set before the first of them runs, since none checks the pointer.
class Probe : public Component {
public:
    Journal* journal = nullptr;
    void Start() override {
        // The first draw the probe makes: the seed test compares it with the first value after
        // Seed(42), so an earlier draw during the run would break that test.
        journal->firstRandom = Random::value();
        journal->screenWidth = Input::screenWidth();
        journal->screenHeight = Input::screenHeight();
    }
    void Update() override {
        journal->deltaTimes.push_back(Time::deltaTime());
        journal->events.push_back("Update");
        if (journal->quitAtFrame == Time::frameCount()) Application::Quit();
    }
    void LateUpdate() override { journal->events.push_back("LateUpdate"); }
    void OnApplicationQuit() override {
        journal->events.push_back("OnApplicationQuit");
        Prefs::SetInt("SavedAtQuit", 1);
    }
    void OnDestroy() override { journal->events.push_back("OnDestroy"); }
};

class AppTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Log::SetConsole(false);
        // The listener holds `this`, so TearDown has to take it away before the fixture goes.
        Log::SetListener([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetListener({});
        Log::SetConsole(true);
        engine.Reset();
        TempFolderTest::TearDown();
    }
    AppOptions Headless(std::int64_t frames) {
        AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.dataDir = dataDir();
        return o;
    }
    // The game's setup hook: it registers the scene and returns its name as the one to start with.
    // Both lambdas hold `this` and are called later, so the fixture has to outlive the run.
    App::SceneSetup ProbeScene() {
        return [this](const AppOptions&) {
            SceneManager::Register("Probe", [this](Scene& scene) {
                scene.CreateGameObject("probe").AddComponent<Probe>().journal = &journal;
            });
            return std::string("Probe");
        };
    }
    // One whole run with the probe's game; the app is gone on return. The summary's call goes into
    // the same journal, which places it among the callbacks, and its distinct numbers show in the
    // logged line which field went where.
    [[nodiscard]] int RunWith(const AppOptions& options) {
        App app(options);
        app.SetGame(ProbeScene());
        app.SetSummary([this] {
            journal.events.push_back("summary");
            return RunSummary{"Playing", 3, 7, 40, 900};
        });
        return app.Run();
    }

    // Declared before the engine and so destroyed after it: the probe's OnDestroy writes here.
    Journal journal;
    std::vector<std::string> logged;
    Engine engine;
};

TEST_F(AppTest, FramesRunInOrderThenQuitNoticesThenTheSummaryLast) {
    ASSERT_EQ(RunWith(Headless(2)), 0);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate",
                                                        "OnApplicationQuit", "summary", "OnDestroy"}));
    ASSERT_FALSE(logged.empty());
    // Two frames of 1/60 s are 0.033 s, printed as 0.0.
    EXPECT_EQ(logged.back(), "run: state=Playing level=3 stickmen=7 money=40 balance=900 seconds=0.0");
}

TEST_F(AppTest, WhatTheGameStoresAtQuitIsOnDiskAfterTheRun) {
    ASSERT_EQ(RunWith(Headless(1)), 0);
    // The run is over and its app gone, so the store is opened again from the folder to see what
    // was kept.
    ASSERT_TRUE(Prefs::Open(dataDir()));
    EXPECT_EQ(Prefs::GetInt("SavedAtQuit"), 1);
    Prefs::Close();
}

TEST_F(AppTest, QuitFromGameCodeEndsTheRunAtTheEndOfThatFrame) {
    journal.quitAtFrame = 3;
    ASSERT_EQ(RunWith(Headless(100)), 0);
    EXPECT_EQ(journal.deltaTimes.size(), 3u);
    // The journal ends in LateUpdate, OnApplicationQuit, summary, OnDestroy, so the fourth entry
    // from the end is the last frame's. Quitting from Update thus still lets LateUpdate run.
    EXPECT_EQ(journal.events.at(journal.events.size() - 4), "LateUpdate") << "the last frame ran to its end";
}

TEST_F(AppTest, HeadlessFramesAdvanceASixtiethUnlessToldOtherwise) {
    ASSERT_EQ(RunWith(Headless(2)), 0);
    EXPECT_EQ(journal.deltaTimes, (std::vector<float>{1.0f / 60.0f, 1.0f / 60.0f}));

    // The second run needs a fresh engine and an empty journal, or its two steps would be added to
    // the first run's.
    engine.Reset();
    journal = {};
    AppOptions fixed = Headless(2);
    // 0.125 is exact in binary, so the floats can be compared for equality.
    fixed.fixedDeltaTime = 0.125f;
    ASSERT_EQ(RunWith(fixed), 0);
    EXPECT_EQ(journal.deltaTimes, (std::vector<float>{0.125f, 0.125f}));
}

TEST_F(AppTest, TheSeedAndTheScreenSizeReachTheGame) {
    AppOptions o = Headless(1);
    o.seed = 42;
    o.windowWidth = 720;
    o.windowHeight = 1280;
    ASSERT_EQ(RunWith(o), 0);
    Random::Seed(42);
    EXPECT_EQ(journal.firstRandom, Random::value());
    EXPECT_EQ(journal.screenWidth, 720);
    EXPECT_EQ(journal.screenHeight, 1280);
}

TEST_F(AppTest, ApplicationKnowsTheVersionAndTheFolders) {
    AppOptions o = Headless(1);
    o.contentDir = folder.string();
    std::string version, content, data;
    App app(o);
    // Taken inside the setup hook, so the values have to be in place before the first scene is
    // registered.
    app.SetGame([&](const AppOptions&) {
        version = Application::version();
        content = Application::contentFolder();
        data = Application::dataFolder();
        SceneManager::Register("Empty", [](Scene&) {});
        return std::string("Empty");
    });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_FALSE(version.empty());
    // Digits and dots alone pass: 1.2.0 would, 1.2-beta would not.
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_EQ(content, folder.string());
    EXPECT_EQ(data, dataDir());
}

TEST_F(AppTest, WithoutASceneToShowTheRunFailsBeforeItStarts) {
    App app(Headless(6));
    EXPECT_EQ(app.Run(), App::kRunFailed);
    EXPECT_TRUE(std::none_of(logged.begin(), logged.end(), [](const std::string& line) { return line.starts_with("run: "); }))
        << "a run that never started has no summary";
}

// The warm-up overlaps the window's opening on a thread of its own and is over before the game
// is set up; a headless run opens no window to overlap and leaves it out.
TEST_F(AppTest, TheWarmUpRunsBesideTheWindowAndIsOverBeforeTheGameIsSetUp) {
    ScopedEnvironment environment;
    // SDL's offscreen driver lets the windowed turn open its window without a display.
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        std::mutex mutex;
        std::vector<std::string> order;
        std::thread::id warmUpThread;
        AppOptions o = Headless(1);
        o.headless = headless;
        o.windowWidth = 90;
        o.windowHeight = 160;
        App app(o);
        app.SetWarmUp([&] {
            std::this_thread::sleep_for(std::chrono::seconds(1)); // outlasts the window's opening
            // Locked only after the sleep: held through it, the mutex could make the setup hook
            // wait and put the order right even if the app did not.
            const std::lock_guard lock(mutex);
            warmUpThread = std::this_thread::get_id();
            order.emplace_back("warm-up");
        });
        app.SetGame([&](const AppOptions& options) {
            {
                const std::lock_guard lock(mutex);
                order.emplace_back("setup");
            }
            return ProbeScene()(options);
        });
        ASSERT_EQ(app.Run(), 0);
        const std::vector<std::string> expected =
            headless ? std::vector<std::string>{"setup"} : std::vector<std::string>{"warm-up", "setup"};
        EXPECT_EQ(order, expected);
        if (!headless) {
            EXPECT_NE(warmUpThread, std::this_thread::get_id());
        }
        engine.Reset();
    }
}

TEST_F(AppTest, WithoutASummaryProviderTheSummaryIsNeutral) {
    App app(Headless(6));
    app.SetGame(ProbeScene());
    ASSERT_EQ(app.Run(), 0);
    // Six frames of 1/60 s make the 0.1.
    EXPECT_EQ(logged.back(), "run: state=none level=0 stickmen=0 money=0 balance=0 seconds=0.1");
}

} // namespace
} // namespace sf::test
