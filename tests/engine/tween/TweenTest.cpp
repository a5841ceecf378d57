/*
 * Plays tweens through whole engine frames and checks the values they write, the callbacks they
 * fire and what their handles report. Each test makes tweens whose getters and setters reach the
 * fixture's value or a local, steps the frames by hand and then looks at the result. Most steps
 * are 0.25 s, which a float holds exactly, so delays and loops end on the intended frame. The
 * callbacks capture locals by reference, so a tween has to be over before those locals go out of
 * scope if more frames follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

namespace sf::test {
namespace {

using Journal = std::vector<std::string>;

// [SECTION] ending

TEST_F(TweenTest, EndsOnTheExactEndValueAndCompletesOnce) {
    // Each row adds up to one second, the tween's duration. Steps such as 1/60 and 0.1 have no
    // exact float, so their sum may miss 1 slightly, and the tween must still end on the last
    // frame.
    struct Case {
        float dt;
        int frames;
    };
    for (const Case c : {Case{1.0f / 60.0f, 60}, Case{0.25f, 4}, Case{0.1f, 10}, Case{1.0f / 3.0f, 3}}) {
        SCOPED_TRACE(c.dt);
        value = 0.1f;
        int completions = 0;
        const Tween t = Tweens::To(
                            scene(), [this] { return value; }, [this](float v) { value = v; }, 0.7f, 1.0f)
                            .OnComplete([&] { ++completions; });
        Frames(c.frames - 1, c.dt);
        EXPECT_NE(value, 0.7f);
        EXPECT_EQ(completions, 0);
        Frame(c.dt);
        EXPECT_EQ(value, 0.7f); // exactly, not 0.1 + 0.6 in float
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        // Frames past the end show that a finished tween does not complete a second time.
        Frames(3, c.dt);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    Journal journal;
    Linear(1.0f, 0.5f)
        .SetDelay(0.25f)
        .OnStart([&] { journal.push_back("start"); })
        .OnUpdate([&] { journal.push_back("update"); })
        .OnStepComplete([&] { journal.push_back("step"); })
        .OnComplete([&] { journal.push_back("complete"); })
        .OnKill([&] { journal.push_back("kill"); });
    Frame(0.125f); // inside the delay
    EXPECT_TRUE(journal.empty());
    Frame(0.125f); // the delay is over: the start value is written
    // The three updates come at 0, 0.25 and 0.5 s of play: one as the delay ends and one for each
    // of these frames. The last also ends the only loop, so step, complete and kill follow its
    // update.
    Frames(2, 0.25f);
    EXPECT_EQ(journal, (Journal{"start", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, AZeroDurationTweenCompletesOnItsFirstFrame) {
    int steps = 0, completions = 0;
    const Tween t =
        Linear(5.0f, 0.0f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
    // Making the tween writes nothing, even with no duration; the value changes when a frame plays
    // it. That one frame then runs all three loops, giving three steps but one completion.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsActive());
    Frame();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    Linear(7.0f, 0.0f).SetDelay(0.5f);
    Frame(0.25f);
    EXPECT_EQ(value, 5.0f);
    Frame(0.25f);
    EXPECT_EQ(value, 7.0f);
}

// [SECTION] timing

class Starter : public Component {
public:
    // Also serves as the trigger: a non-null pointer asks for one tween, and Update clears it so
    // that no second one follows when the first ends.
    float* value = nullptr;
    Tween started;
    void Update() override {
        if (started.IsActive() || !value) return;
        // The lambdas need their own copy of the pointer, because the member is set to null right
        // after the tween is made.
        float* v = value;
        started = Tweens::To(
                      scene(), [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear);
        value = nullptr;
    }
};

TEST_F(TweenTest, TimeCountsFromTheFrameAfterCreation) {
    Starter& starter = scene().CreateGameObject("starter").AddComponent<Starter>();
    starter.value = &value;
    // If this frame's 0.25 s counted, the tween would already stand at 0.25 although it did not
    // exist when the frame began.
    Frame(0.25f); // created inside this frame's Update
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(starter.started.Elapsed(), 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, TheDelayComesOnceBeforeTheLoops) {
    bool started = false;
    float completedAt = -1;
    Linear(1.0f, 1.0f).SetDelay(0.5f).SetLoops(2).OnStart([&] { started = true; }).OnComplete([&] {
        completedAt = Time::time();
    });
    // Half a second of delay, then loops of one second: 1.25 s is 0.75 into the first loop, and
    // 1.75 s is 0.25 into the second. A delay repeated before the second loop would still be
    // holding it back at 1.75 s.
    const struct {
        float time, value;
    } samples[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0.25f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.25f, 0.75f}};
    float now = 0;
    for (const auto& s : samples) {
        Advance(s.time - now);
        now = s.time;
        EXPECT_FLOAT_EQ(value, s.value) << "at " << s.time;
        EXPECT_EQ(started, s.time >= 0.5f) << "at " << s.time;
    }
    Frame(0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(completedAt, 2.5f); // 0.5 s delay + 2 loops of 1 s
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    value = 2.0f;
    Linear(3.0f, 1.0f).SetDelay(0.5f).SetRelative();
    Frame(0.25f);
    value = 10.0f; // changed by someone else while the tween waits
    // The delay ends in this frame, so the relative end is 10 + 3 = 13. A start value read at
    // creation would have given 2 + 3 = 5.
    Frame(0.25f);
    Frames(4, 0.25f);
    EXPECT_EQ(value, 13.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at[3]; // values at 0.25 s into each loop
    float end;
};

// Yoyo runs every second loop backwards, so an even count ends at the start value. Incremental
// begins each loop where the last one ended: the third goes from 2 to 3 and passes 2.25. The third
// sample of "yoyo even" is not read, as that row has two loops.
const LoopCase kLoops[] = {
    {"restart", LoopType::Restart, 3, {0.25f, 0.25f, 0.25f}, 1.0f},
    {"yoyo", LoopType::Yoyo, 3, {0.25f, 0.75f, 0.25f}, 1.0f},
    {"yoyo even", LoopType::Yoyo, 2, {0.25f, 0.75f, 0.75f}, 0.0f},
    {"incremental", LoopType::Incremental, 3, {0.25f, 1.25f, 2.25f}, 3.0f},
};

TEST_F(TweenTest, LoopsRestartReverseOrGoOn) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int steps = 0;
        Linear(1.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Frame(0.25f);
        for (int loop = 0; loop < c.loops; ++loop) {
            EXPECT_FLOAT_EQ(value, c.at[loop]) << "loop " << loop;
            // Four frames are one whole loop, so the next check is again 0.25 s into its loop.
            // After the last loop this runs 0.25 s past the end, where the value must hold.
            Frames(4, 0.25f);
        }
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(steps, c.loops);
        Frames(8, 0.25f);
    }
}

// Backwards the ease's curve is retraced: out-quad at 0.25 s into the way back is where it
// stood at 0.75 s on the way out.
TEST_F(TweenTest, YoyoRetracesTheEaseBackwards) {
    Linear(1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Frames(3, 0.25f);
    const float outAtThreeQuarters = value;
    EXPECT_FLOAT_EQ(outAtThreeQuarters, 0.9375f);
    // From 0.75 s to 1.25 s, which is 0.25 s into the way back. The ease is taken at the mirrored
    // position 0.75, giving 1 - 0.25 * 0.25 = 0.9375; easing the way back afresh would give 1 -
    // 0.4375 = 0.5625.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, outAtThreeQuarters);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    int completions = 0;
    const Tween t = Linear(1.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(41, 0.25f); // 10.25 s
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    // Endless loops have no last one to jump to, so completing goes to the end of the loop in
    // progress and fires the completion that looping alone does not reach.
    t.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ElapsedDurationAndPercentage) {
    const Tween t = Linear(1.0f, 2.0f).SetDelay(1.0f).SetLoops(3);
    // The total covers the loops, 3 * 2 s, but not the delay; passing false gives a single loop.
    EXPECT_EQ(t.Duration(), 6.0f);
    EXPECT_EQ(t.Duration(false), 2.0f);
    Advance(2.0f); // 1 s of delay, then 1 s of play
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
    // The percentage is of the current loop, 1 s of 2 s, and not of the 6 s total.
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
    Advance(2.0f);
    // Four seconds less the delay is 3 s of play: one full loop of 2 s and 1 s of the second.
    EXPECT_FLOAT_EQ(t.Elapsed(), 3.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 1.0f);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

// [SECTION] clocks

TEST_F(TweenTest, TimeScaleZeroFreezesPlayTimeButNotRealTime) {
    float real = 0.0f;
    Linear(1.0f, 1.0f);
    Tweens::To(
        scene(), [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // The real-time tween gets 0.25 s from each of the four frames and ends at 1. The other gets
    // 0.25 s here, nothing while the scale is 0, and 0.125 s at half speed, which makes 0.375.
    Frame(0.25f);
    Time::SetTimeScale(0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    Time::SetTimeScale(0.5f); // slow motion: half speed
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.375f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, ATweenThatDrivesTheTimeScaleEndsOnIt) {
    Time::SetTimeScale(0.2f);
    Tweens::Value(scene(), 0.2f, 1.0f, 0.5f, [](float scale) { Time::SetTimeScale(scale); });
    Frames(120);
    // The last write has to be exactly 1; a scale just short of it would leave play slow after the
    // tween is gone.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(service().activeCount(), 0u);
}

TEST_F(TweenTest, DelayedCallWaitsInPlayTime) {
    int calls = 0;
    Tweens::DelayedCall(scene(), 0.5f, [&] { ++calls; });
    Frame(0.25f);
    // Half the wait is used up. The four stopped frames add nothing, so the call comes on the
    // first frame after the scale is restored, and the three after that must not repeat it.
    Time::SetTimeScale(0.0f);
    Frames(4, 0.25f);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1.0f);
    Frames(4, 0.25f);
    EXPECT_EQ(calls, 1);
}

// [SECTION] controls

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*control)(const Tween&);
        float value;
        Journal journal;
    };
    // A plain kill skips the step and completion callbacks and fires OnKill alone. Completing
    // fires all three, with the kill last because the tween is released afterwards.
    const Case cases[] = {
        {"kill", [](const Tween& t) { t.Kill(); }, 0.5f, {"kill"}},
        {"kill and complete", [](const Tween& t) { t.Kill(true); }, 1.0f, {"step", "complete", "kill"}},
        {"complete", [](const Tween& t) { t.Complete(); }, 1.0f, {"step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        Journal journal;
        const Tween t = Linear(1.0f, 1.0f)
                            .OnStepComplete([&] { journal.push_back("step"); })
                            .OnComplete([&] { journal.push_back("complete"); })
                            .OnKill([&] { journal.push_back("kill"); });
        Frames(2, 0.25f);
        // The control acts within the call: the value and the journal are checked before another
        // frame runs.
        c.control(t);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(journal, c.journal);
        EXPECT_FALSE(t.IsActive());
        // Another full second, enough for a tween still alive to move the value on.
        Frames(4, 0.25f);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItAndEndsIt) {
    value = 3.0f;
    bool started = false;
    // No frame has run, so completing must itself read the start value, fire OnStart and write 3 +
    // 2 = 5.
    Linear(2.0f, 1.0f).SetDelay(5.0f).SetRelative().OnStart([&] { started = true; }).Complete();
    EXPECT_TRUE(started);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillAndCompleteFindTweensByTargetAndById) {
    GameObject& a = scene().CreateGameObject("a");
    GameObject& b = scene().CreateGameObject("b");
    float byA = 0, byB = 0, byInt = 0, byName = 0;
    // The lambda and the tweens it makes hold references to the four floats, so each must be given
    // a variable that lives through the whole test.
    auto make = [this](float& v) {
        return Tweens::To(
                   scene(), [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
    };
    make(byA).SetTarget(a.transform());
    make(byB).SetTarget(b);
    make(byInt).SetId(800008);
    make(byName).SetId("800008");
    Advance(0.5f);
    EXPECT_EQ(Tweens::Kill(800008), 1); // the integer id only, not the name
    EXPECT_EQ(Tweens::Kill(a), 0);      // the target is the Transform, not its object
    EXPECT_EQ(Tweens::Complete(a.transform()), 1);
    EXPECT_EQ(Tweens::Kill(TweenId("missing")), 0);
    EXPECT_EQ(byA, 1.0f);
    // The frame tells the killed from the living: byInt stays at 0.5, while byB and byName move on
    // to 0.75.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(byInt, 0.5f);
    EXPECT_FLOAT_EQ(byB, 0.75f);
    EXPECT_FLOAT_EQ(byName, 0.75f);
    EXPECT_EQ(Tweens::Complete("800008"), 1);
    EXPECT_EQ(byName, 1.0f);
    // Only the tween on b is left; the other three were killed or completed one by one.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(service().activeCount(), 0u);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    int starts = 0;
    const Tween t = Linear(1.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // A restart writes the start value at once and plays the delay again, but OnStart does not
    // fire a second time.
    t.Restart();
    EXPECT_EQ(value, 0.0f); // back to the start at once
    Frames(2, 0.25f);       // the delay again
    EXPECT_EQ(value, 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, AStaleHandleDoesNothing) {
    const Tween old = Linear(1.0f, 0.25f);
    Frame(0.25f);
    ASSERT_FALSE(old.IsActive());
    value = 0.0f;
    const Tween fresh = Linear(1.0f, 1.0f); // may take the old one's record
    old.Kill();
    old.Pause();
    // The setters can still be chained on a stale handle. If the delay of 3 s reached the new
    // tween, its value would still be 0 after the half second below.
    old.SetDelay(3.0f).SetLoops(5).OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(fresh.IsPlaying());
    // A handle that was never given a tween behaves like a stale one: calls do nothing and its
    // duration is 0.
    const Tween none;
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
}

// [SECTION] targets and callbacks

class Holder : public Component {
public:
    float level = 0;
};

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensWithoutCallbacks) {
    struct Case {
        const char* name;
        bool destroyComponentOnly;
        bool targetIsChild;
    };
    for (const Case c :
         {Case{"object", false, false}, Case{"component", true, false}, Case{"child", false, true}}) {
        SCOPED_TRACE(c.name);
        GameObject& root = scene().CreateGameObject("root");
        GameObject& owner = c.targetIsChild ? scene().CreateGameObject("child", &root.transform()) : root;
        Holder& holder = owner.AddComponent<Holder>();
        int callbacks = 0, writes = 0;
        // The setter writes into the component, so one call after the component is deleted would
        // touch freed memory. The tween has to end with its target and not merely stop being
        // counted.
        const Tween t = Tweens::To(
                            holder, [&holder] { return holder.level; },
                            [&holder, &writes](float v) {
                                holder.level = v;
                                ++writes;
                            },
                            1.0f, 1.0f)
                            .OnComplete([&] { ++callbacks; })
                            .OnKill([&] { ++callbacks; });
        // This one targets the Transform, so it outlives the removal of the Holder alone. At 10 s
        // it cannot finish during the test, so once inactive it was ended by the destruction.
        const Tween move = Tweens::Move(owner.transform(), Vec3(1.0f), 10.0f).OnKill([&] { ++callbacks; });
        Frame(0.25f);
        const int writesBefore = writes;
        if (c.destroyComponentOnly)
            scene().Destroy(holder);
        else
            scene().Destroy(root);
        Frame(0.25f); // still alive during this frame; deleted at its end
        Frames(8, 0.25f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(move.IsActive(), c.destroyComponentOnly);
        // One more write is allowed, because the object still lives through the frame after
        // Destroy is called.
        EXPECT_LE(writes, writesBefore + 1);
        EXPECT_EQ(callbacks, 0);
        // In the component case the object and its move tween are still alive, and that tween's
        // OnKill refers to this pass's callbacks. Destroying the root and running a frame ends it
        // before the variable goes out of scope.
        if (c.destroyComponentOnly) scene().Destroy(root);
        Frame();
    }
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheyPlay) {
    float second = 0, created = 0;
    int secondWrites = 0, selfCompletions = 0;
    Tween victim;
    // Made before the victim so that it plays first in each frame, which lets it kill the victim
    // before the victim's turn.
    Tween killer = Linear(1.0f, 1.0f);
    victim = Tweens::To(
        scene(), [&] { return second; },
        [&](float v) {
            second = v;
            ++secondWrites;
        },
        1.0f, 1.0f);
    killer.OnUpdate([&] {
        // The first frame brings the value to 0.25 and returns here; the second reaches 0.5 and
        // does the killing.
        if (value < 0.5f) return;
        victim.Kill();
        Tweens::To(
            scene(), [&] { return created; }, [&](float v) { created = v; }, 1.0f, 0.25f)
            .SetEase(Ease::Linear);
        killer.Kill(); // itself, from its own callback
    });
    killer.OnComplete([&] { ++selfCompletions; });
    Frame(0.25f);
    const int writesBefore = secondWrites;
    Frame(0.25f);
    EXPECT_EQ(secondWrites, writesBefore); // killed before its turn in the same frame
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(created, 0.0f); // made this frame: plays from the next
    // The new tween lasts 0.25 s, so its first frame is also its last.
    Frame(0.25f);
    EXPECT_EQ(created, 1.0f);
    EXPECT_EQ(selfCompletions, 0);
}

TEST_F(TweenTest, OnCompleteMayChainANewTweenOrRestartItsOwn) {
    int restarts = 0;
    Tween t = Linear(1.0f, 0.5f);
    t.OnComplete([&] {
        // Each run takes two frames, so completions fall on frames 2, 4 and 6. The first two
        // restart the tween through the same handle, which therefore has to stay valid inside
        // OnComplete; the third lets it end and starts a new tween from 1 to -1.
        if (++restarts < 3)
            t.Restart();
        else
            Linear(-1.0f, 0.5f);
    });
    Frames(6, 0.25f);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(t.IsActive());
    Frames(3, 0.25f);
    EXPECT_EQ(value, -1.0f);
}

TEST_F(TweenTest, TheScenesTweensEndWithItSilently) {
    int callbacks = 0;
    SceneManager::Register("Other", [](Scene&) {});
    const Tween t = Linear(1.0f, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Frame(0.25f);
    SceneManager::LoadScene("Other");
    Frame(0.25f);
    // Two more seconds, in which a surviving tween would finish. The value stays at 0.5 and
    // neither callback is counted.
    Frames(8, 0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(value, 0.5f); // the frame of the load still played it
}

TEST_F(TweenTest, ThePoolGrowsWhileCallbacksCreateManyTweens) {
    // Sized once and not changed again, because the tweens keep references to its elements.
    std::vector<float> values(600, 0.0f);
    // The 600 tweens are made while the service is still playing the one whose callback this is,
    // so the pool must grow without losing the record in use.
    Linear(1.0f, 0.25f).OnComplete([&] {
        for (float& v : values)
            Tweens::To(
                scene(), [&v] { return v; }, [&v](float x) { v = x; }, 2.0f, 0.5f);
    });
    Frame(0.25f);
    Frames(2, 0.25f);
    for (float v : values)
        ASSERT_EQ(v, 2.0f);
    // The 600 new tweens and the one whose callback was still running need a record each at the
    // same time.
    EXPECT_GE(service().capacity(), 601u);
}

// [SECTION] values and eases

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndCanBeChanged) {
    Tweens::To(
        scene(), [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The first tween has half its time left and writes the same variable, so it must go before
    // the second is measured.
    Tweens::KillAll();
    Tweens::SetDefaultEase(Ease::Linear);
    value = 0.0f;
    Tweens::To(
        scene(), [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ACurveEasesFromItsFirstKeyToItsLast) {
    const AnimationCurve slow{{0, 0, 0, 0}, {2, 1, 0, 0}}; // smooth step over 0..2
    Linear(1.0f, 1.0f).SetEase(slow);
    // Progress 0.25 is time 0.5 on a curve from 0 to 2. A smooth step there gives 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.15625f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Tweens::KillAll();
    value = 0.0f;
    Linear(1.0f, 1.0f).SetEase(AnimationCurve()); // refused: stays linear
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, IntegerColourAndVectorValues) {
    int count = 0;
    Color tint = Colors::white;
    Vec2 anchored(0.0f);
    Tweens::To(
        scene(), [&] { return count; }, [&](int v) { count = v; }, 10, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        scene(), [&] { return tint; }, [&](Color c) { tint = c; }, Colors::clear, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        scene(), [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(-40, 120), 1.0f)
        .SetEase(Ease::Linear);
    // The values stand at 0.27 of the way. The integer must be rounded, as cutting 2.7 short would
    // give 2; the colour falls from 1 to 0.73 in each channel, and y reaches 0.27 * 120 = 32.4.
    Frame(0.27f);
    EXPECT_EQ(count, 3); // rounded from 2.7
    EXPECT_FLOAT_EQ(tint.a, 0.73f);
    EXPECT_FLOAT_EQ(tint.r, 0.73f);
    EXPECT_FLOAT_EQ(anchored.y, 32.4f);
    Advance(0.73f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(tint, Colors::clear);
    EXPECT_EQ(anchored, Vec2(-40, 120));
}

TEST_F(TweenTest, GenericPunchShakeAndJumpEndWhereTheyStarted) {
    GameObject& o = scene().CreateGameObject("label");
    Holder& h = o.AddComponent<Holder>();
    h.level = 5.0f;
    Vec2 offset(10, 20), hop(0, 0);
    auto getLevel = [&h] { return h.level; };
    auto setLevel = [&h](float v) { h.level = v; };
    // No vibrato means a single bump that adds the full 2 halfway, so 5 rises to 7 and returns.
    Tweens::Punch(h, getLevel, setLevel, 2.0f, 0.5f, 0, 0).SetEase(Ease::Linear);
    Tweens::Shake(
        h, [&] { return offset; }, [&](Vec2 v) { offset = v; }, 0.5f, 2.0f, 20)
        .SetEase(Ease::Linear);
    Tweens::Jump(
        h, [&] { return hop; }, [&](Vec2 v) { hop = v; }, Vec2(4, 0), 3.0f, 1, 0.5f)
        .SetEase(Ease::Linear);
    // Halfway through all three. The jump has covered half of its 4 along x and is at the top of
    // its one hop, with the height of 3 added to y.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(h.level, 7.0f);
    EXPECT_LE(std::abs(offset.x - 10), 2.0f);
    EXPECT_LE(std::abs(offset.y - 20), 2.0f);
    EXPECT_FLOAT_EQ(hop.x, 2.0f);
    EXPECT_FLOAT_EQ(hop.y, 3.0f);
    // The punch and the shake must return exactly to their start values, or repeated effects would
    // make them drift; the jump must land on its own end.
    Frame(0.25f);
    EXPECT_EQ(h.level, 5.0f);
    EXPECT_EQ(offset, Vec2(10, 20));
    EXPECT_EQ(hop, Vec2(4, 0));
}

} // namespace
} // namespace sf::test
