/*
 * Drives the coroutine scheduler on its own, with no scene: the tests hand coroutines to the
 * fixture's scheduler and move the clock by hand. A coroutine runs inside Start up to its first
 * suspension; after that each Frame advances Time and then ticks the scheduler, which resumes
 * those whose wait is over. The coroutines report through references to a journal or a counter, so
 * a test can tell which parts ran on which frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"

namespace sf::test {
namespace {

class RoutineTest : public ::testing::Test {
protected:
    // Declared first, so it is made before the scheduler and destroyed after it.
    const Engine engine;
    // The scheduler resumes after the clock advanced, as in the frame loop.
    void Frame(float dt = 0.1f) {
        Time::BeginFrame(dt);
        scheduler.Tick();
    }
    RoutineScheduler scheduler;
    std::vector<std::string> journal;
};

// The coroutine keeps the journal as a reference and seconds as a copy, so the journal has to live
// as long as the routine may still resume.
Routine WaitThenNote(std::vector<std::string>& journal, float seconds) {
    journal.push_back("begin");
    co_await Wait{seconds};
    journal.push_back("after wait");
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesInPlayTime) {
    scheduler.Start(WaitThenNote(journal, 0.25f));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    // Play time reaches 0.1 and 0.2, both short of 0.25, so the journal keeps its one entry; the
    // third frame reaches 0.3 and ends the wait.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(journal.size(), 1u);
    Frame(0.1f);
    EXPECT_EQ(journal.back(), "after wait");
    EXPECT_EQ(scheduler.runningCount(), 0u);
}

TEST_F(RoutineTest, PlayTimeWaitsPauseAtTimeScaleZeroButUnscaledOnesDoNot) {
    auto scaled = [](std::vector<std::string>& j) -> Routine {
        co_await Wait{0.2f};
        j.push_back("scaled");
    };
    auto unscaled = [](std::vector<std::string>& j) -> Routine {
        co_await WaitUnscaled{0.2f};
        j.push_back("unscaled");
    };
    scheduler.Start(scaled(journal));
    scheduler.Start(unscaled(journal));
    Time::SetTimeScale(0.0f);
    // Half a second of unscaled time passes here, more than the 0.2 asked for, while play time
    // stands still.
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled"}));
    Time::SetTimeScale(1.0f);
    // Three frames bring 0.3 s of play time, clear of the 0.2 limit however the sums of 0.1 are
    // rounded.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    bool flag = false;
    auto routine = [](std::vector<std::string>& j, bool& f) -> Routine {
        co_await NextFrame{};
        j.push_back("next");
        co_await WaitUntil{[&f] { return f; }};
        j.push_back("flag");
    };
    scheduler.Start(routine(journal, flag));
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal.size(), 1u);
    // The condition is still false on these two frames. Setting the flag resumes nothing by
    // itself; the next tick finds it true.
    Frame();
    Frame();
    EXPECT_EQ(journal.size(), 1u);
    flag = true;
    Frame();
    EXPECT_EQ(journal.back(), "flag");
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
    auto routine = [](std::vector<std::string>& j) -> Routine {
        // Even a wait of no length suspends, so the rest never runs inside Start.
        co_await Wait{0.0f};
        j.push_back("done");
    };
    scheduler.Start(routine(journal));
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    auto inner = [](std::vector<std::string>& j) -> Routine {
        j.push_back("inner begin");
        co_await Wait{0.1f};
        j.push_back("inner end");
    };
    // A coroutine lambda reads its captures from the closure object, not from its own frame, so
    // the closure must still exist whenever the running body uses inner.
    auto outer = [inner](std::vector<std::string>& j) -> Routine {
        j.push_back("outer begin");
        co_await inner(j);
        j.push_back("outer end");
    };
    scheduler.Start(outer(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer begin", "inner begin"}));
    // One frame of 0.1 is enough for a wait of 0.1, and the outer routine goes on in the same tick
    // in which the inner one ends.
    Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopByHandleByOwnerAndAll) {
    auto forever = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    int a = 0, b = 0, c = 0;
    // The second argument is the owner that StopAllOwnedBy matches. Start itself brings each
    // counter to 1 and the first frame to 2, so a stays at 2 while b and c reach 3 before their
    // owner's routines stop.
    RoutineHandle ha = scheduler.Start(forever(a), 1);
    scheduler.Start(forever(b), 2);
    scheduler.Start(forever(c), 2);
    Frame();
    scheduler.Stop(ha);
    EXPECT_FALSE(scheduler.IsRunning(ha));
    Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    scheduler.StopAllOwnedBy(2);
    Frame();
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(scheduler.runningCount(), 0u);
    scheduler.Stop(ha); // stale handles are harmless
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndOthersWhileRunning) {
    RoutineHandle self;
    int othersTicks = 0;
    auto other = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto stopper = [](RoutineScheduler& s, RoutineHandle& h, std::vector<std::string>& j) -> Routine {
        co_await NextFrame{};
        j.push_back("stopping");
        // The call returns into this very body, so the coroutine's frame must outlast it. The
        // routine keeps running up to its next co_await and must not be resumed from there.
        s.StopAll();
        co_await NextFrame{};
        j.push_back("must not run");
        (void)h;
    };
    self = scheduler.Start(stopper(scheduler, self, journal));
    scheduler.Start(other(othersTicks));
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(scheduler.runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineFinishedAtStartGivesANullHandle) {
    // The co_return is what makes this lambda a coroutine; it ends inside Start without ever
    // suspending, so there is nothing left for a handle to name.
    auto instant = []() -> Routine { co_return; };
    EXPECT_FALSE(scheduler.Start(instant()));
    EXPECT_EQ(scheduler.runningCount(), 0u);
}

} // namespace
} // namespace sf::test
