/*
 * Runs a small game scene through simulated frames and checks how its time manager adds up play
 * time, stores it, reports the milestones it passes and slows the clock. A test writes the total
 * of earlier runs to Prefs, starts the scene, lets time pass with Play or Frames, then sends a
 * pause, a resume or a quit, which is when milestones are looked for. The results are read from
 * the records of the analytics and attribution services, from Prefs and from the static Time
 * values. The stored total has to be written before StartScene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/PlayTimeLedger.h"
#include "game/core/SceneController.h"
#include "game/core/TimeManager.h"
#include "game/services/IPlayTime.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

// Shows how many physics steps really ran, which the value of the fixed step alone would not
// prove.
class FixedStepCounter : public Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

class TimeManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Register();
    }
    // A new engine as a new run of the program: only what `stored` says of earlier runs.
    void NewRun(float stored) {
        // Register comes after the store is opened because it writes a key of its own. The
        // analytics records are emptied last, so reports from the previous case are not counted in
        // this one.
        engine.Reset();
        Prefs::OpenInMemory();
        Prefs::SetFloat("PreviousPlayTime", stored);
        Register();
        analytics->records.clear();
    }
    static void Register() {
        // This is the level that ends each expected analytics entry as "@9".
        Prefs::SetInt("LevelNoText", 9);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& root = s.CreateGameObject("Managers");
            root.AddComponent<SceneController>();
            root.AddComponent<TimeManager>();
        });
    }
    // Loads the game scene and starts its time manager, as the game manager does.
    TimeManager& StartScene() {
        // The instance is looked up only after the frame has ended, so that Init runs on the
        // manager of the scene just loaded.
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        TimeManager* time = TimeManager::Instance();
        EXPECT_NE(time, nullptr);
        time->Init();
        return *time;
    }
    // The longest frames the clock takes, until `seconds` of play time have passed.
    static void Play(float seconds) {
        // The last frame is cut to what remains, and the 1e-3 tolerance keeps float rounding from
        // adding another tiny frame. With 0 seconds the loop body does not run at all.
        const float start = Time::time();
        while (Time::time() - start < seconds - 1e-3f) Frame(std::min(Time::maximumDeltaTime, seconds - (Time::time() - start)));
    }
    std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        for (const ServiceRecord& r : analytics->records) names.push_back(r.name + " @" + std::to_string(r.level));
        return names;
    }
    // An empty record name is left out, giving "PT=12"; a named one gives "x7k2pq PT=12". A
    // missing parameter reads as "none" and does not throw.
    std::vector<std::string> Attributed() const {
        std::vector<std::string> names;
        for (const ServiceRecord& r : attribution->records) {
            const Params::Value* pt = r.params.Find("PT");
            names.push_back((r.name.empty() ? "" : r.name + " ") + "PT=" + (pt ? std::get<std::string>(*pt) : "none"));
        }
        return names;
    }
};

TEST_F(TimeManagerTest, MilestonesAreReportedAtTheFirstPauseOnceTheTotalReachesThem) {
    struct Case {
        const char* name;
        float stored;  // seconds of earlier runs
        float played;  // seconds of this run before the pause
        std::vector<std::string> reported;
    };
    // The thresholds are 480, 720, 1200 and 2400 seconds, compared with stored plus played time.
    // 470 + 740 = 1210 passes the first three at once, and 1000 + 200 lands exactly on the third.
    // A milestone already behind the stored total belongs to an earlier run and is not reported.
    const Case cases[] = {
        {"a fresh install after nine minutes", 0.0f, 540.0f, {"8_min_pt_crossed @9"}},
        {"just short of eight minutes", 470.0f, 5.0f, {}},
        {"exactly eight minutes", 480.0f, 0.0f, {"8_min_pt_crossed @9"}},
        {"an earlier 1000 s skips 8 and 12", 1000.0f, 200.0f, {"20_min_pt_crossed @9"}},
        {"several at one pause", 470.0f, 740.0f,
         {"8_min_pt_crossed @9", "12_min_pt_crossed @9", "20_min_pt_crossed @9"}},
        {"the last one", 2390.0f, 15.0f, {"40_min_pt_crossed @9"}},
        {"past every one", 5000.0f, 10.0f, {}},
    };
    for (const Case& c : cases) {
        NewRun(c.stored);
        StartScene();
        Play(c.played);
        SceneManager::ApplicationPause(true);
        EXPECT_EQ(Reported(), c.reported) << c.name;
        SceneManager::ApplicationPause(false);
        SceneManager::ApplicationQuit();
        EXPECT_EQ(Reported(), c.reported) << c.name << ": a milestone is reported once";
    }
}

TEST_F(TimeManagerTest, EachMilestoneGoesToAttributionWithItsMinutes) {
    Prefs::SetFloat("PreviousPlayTime", 100.0f);
    StartScene();
    // 100 + 2400 = 2500 seconds passes all four thresholds, and the quit is the first moment they
    // are looked for.
    Play(2400.0f);
    SceneManager::ApplicationQuit();
    EXPECT_EQ(Attributed(), (std::vector<std::string>{"PT=8", "PT=12", "PT=20", "PT=40"}))
        << "no tokens configured: the records carry the parameter alone";
    ServiceSettings::Get().Set("attribution_token_pt_12", "x7k2pq");
    attribution->records.clear();
    // Clearing the second flag makes only the 12 minute milestone due again; the other three stay
    // marked as reported.
    TimeManager::Instance()->checkPointFlags[1] = 0;
    TimeManager::Instance()->CheckPlayTime();
    EXPECT_EQ(Attributed(), std::vector<std::string>{"x7k2pq PT=12"});
}

TEST_F(TimeManagerTest, NothingIsReportedInTheMiddleOfPlay) {
    StartScene();
    // 600 seconds is well past the 480 of the first milestone, so the empty list shows that
    // crossing it reports nothing by itself.
    Play(600.0f);
    EXPECT_TRUE(Reported().empty());
    SceneManager::ApplicationPause(false);
    EXPECT_EQ(Reported(), std::vector<std::string>{"8_min_pt_crossed @9"}) << "a resume looks too";
}

TEST_F(TimeManagerTest, TheTotalGrowsAcrossSceneReloadsAndAPauseStoreIsNotCountedTwice) {
    Prefs::SetFloat("PreviousPlayTime", 100.0f);
    StartScene();
    Play(30.0f);
    SceneManager::ApplicationPause(true);
    SceneManager::ApplicationPause(false);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PreviousPlayTime"), 130.0f) << "a pause stores the total";
    // Loads the scene again within the same run. The new manager must start from 130; adding this
    // run's 30 seconds to the stored total again would give 160.
    TimeManager& next = StartScene();
    EXPECT_FLOAT_EQ(next.GetTotalPlayTime(), 130.0f);
    Play(20.0f);
    ASSERT_NE(IPlayTime::Find(), nullptr);
    EXPECT_FLOAT_EQ(IPlayTime::Find()->GetTotalPlayTime(), 150.0f) << "what the video events carry";
    SceneManager::ApplicationQuit();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PreviousPlayTime"), 150.0f);
}

TEST_F(TimeManagerTest, AStoredTotalThatCannotBeTrueCountsAsNone) {
    // The two values test opposite ends: -50 would break the lower bound and infinity the upper
    // one.
    for (const float stored : {-50.0f, std::numeric_limits<float>::infinity()}) {
        NewRun(stored);
        TimeManager& time = StartScene();
        EXPECT_GE(time.GetTotalPlayTime(), 0.0f) << stored;
        EXPECT_LE(time.GetTotalPlayTime(), PlayTimeLedger::kMostSeconds) << stored;
    }
}

TEST_F(TimeManagerTest, SlowMotionClimbsBackToFullSpeedInRealTime) {
    TimeManager& time = StartScene();
    time.EnterSlowMotion(0.2f, 1.0f, 0.5f);
    // 15 frames are 0.25 s, inside the 0.5 s delay. The next 16 bring it to about 0.52 s, just
    // into the ramp, hence the loose tolerance around 0.2.
    Frames(15, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "nothing changes during the delay";
    Frames(16, 1.0f / 60.0f);
    EXPECT_NEAR(Time::timeScale(), 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedStep(), Time::timeScale() * Time::fixedDeltaTime) << "the physics keeps its pace";
    FixedStepCounter& counter = time.gameObject().AddComponent<FixedStepCounter>();
    Frames(10, 1.0f / 60.0f);
    // One step short of the ten frames is allowed, as steps and frames need not line up.
    EXPECT_GE(counter.steps, 9) << "still about a step a real frame";
    Frames(30, 1.0f / 60.0f);
    EXPECT_GT(Time::timeScale(), 0.3f);
    EXPECT_LT(Time::timeScale(), 1.0f);
    // The total is now 101 frames, about 1.68 s, past the 0.5 s delay plus the 1 s ramp.
    Frames(30, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedStep(), Time::fixedDeltaTime);

    // At scale 0 scaled time stands still, so a ramp measured in it would never end. 40 frames are
    // about 0.67 s of real time, enough for the 0.5 s ramp.
    time.EnterSlowMotion(0.0f, 0.5f, 0.0f);
    Frames(40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a stopped clock comes back";

    time.EnterSlowMotion(0.3f, 5.0f, 0.0f);
    Frames(10, 1.0f / 60.0f);
    // Makes sure the scene is replaced during the ramp; otherwise the check below would pass
    // without testing anything.
    ASSERT_LT(Time::timeScale(), 1.0f);
    StartScene();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a scene that goes mid-ramp leaves full speed";
    EXPECT_FLOAT_EQ(Time::fixedStep(), Time::fixedDeltaTime);
}

} // namespace
} // namespace sf::game::test
