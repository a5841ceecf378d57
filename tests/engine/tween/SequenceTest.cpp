/*
 * Builds sequences out of tweens that each drive one float slot, moves the clock by chosen amounts
 * and compares the slots with values worked out by hand. Callbacks write to a journal or a
 * counter, which shows both their order and how often they fire. The tests go from placing parts
 * on the timeline through loops and nesting to completing, killing and refusing parts. A sequence
 * has to be put together before time moves on, since one that already plays takes no more parts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace sf::test {
namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        // With a linear ease a slot's value is simply the share of its duration that has passed,
        // so expected values can be read off the clock.
        Tweens::SetDefaultEase(Ease::Linear);
    }
    // A linear tween of slot[i] from its value to `end`.
    Tween Slot(int i, float end, float duration) {
        // The getter and setter keep this pointer, so it has to refer to the fixture's member and
        // not to a local copy.
        float* v = &slots[static_cast<size_t>(i)];
        return Tweens::To(
            scene(), [v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    }
    void Expect(const std::array<float, 4>& expected, float time) {
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(slots[i], expected[i]) << "slot " << i << " at " << time << " s";
    }
    std::array<float, 4> slots{};
};

// A: 0..1 s, B joins A: 0..0.5 s, C after both: 1..2 s, D inserted at 0.25: 0.25..0.75 s, then a
// 0.5 s interval and a callback at 2.5 s.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    Journal journal;
    const Sequence s = Tweens::CreateSequence(scene())
                           .Append(Slot(0, 1, 1.0f))
                           .Join(Slot(1, 1, 0.5f))
                           .Append(Slot(2, 1, 1.0f))
                           .Insert(0.25f, Slot(3, 1, 0.5f))
                           .AppendInterval(0.5f)
                           .AppendCallback([&] { journal.push_back("callback"); })
                           .InsertCallback(1.0f, [&] { journal.push_back("at one"); });
    s.OnComplete([&] { journal.push_back("complete"); });
    EXPECT_EQ(s.Duration(), 2.5f);
    const struct {
        float time;
        std::array<float, 4> values;
        // Journal entries so far, not those of this row alone. The last row jumps from 1 to 3
        // because the callback at 2.5 s and the completion come in the same step.
        size_t events;
    } table[] = {
        {0.25f, {0.25f, 0.5f, 0, 0}, 0}, {0.5f, {0.5f, 1, 0, 0.5f}, 0}, {0.75f, {0.75f, 1, 0, 1}, 0},
        {1.0f, {1, 1, 0, 1}, 1},         {1.5f, {1, 1, 0.5f, 1}, 1},    {2.0f, {1, 1, 1, 1}, 1},
        {2.25f, {1, 1, 1, 1}, 1},        {2.5f, {1, 1, 1, 1}, 3},
    };
    float now = 0;
    for (const auto& row : table) {
        // The table holds absolute times, while Advance takes the step from the row before.
        Advance(row.time - now);
        now = row.time;
        Expect(row.values, row.time);
        EXPECT_EQ(journal.size(), row.events) << "at " << row.time;
    }
    EXPECT_EQ(journal, (Journal{"at one", "callback", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependIntervalAndNestedDelaysShiftThePlaces) {
    const Sequence s = Tweens::CreateSequence(scene())
                           .Append(Slot(0, 1, 0.5f))
                           .Append(Slot(1, 1, 0.5f).SetDelay(0.25f))
                           .PrependInterval(0.5f);
    // 0.5 in front, 0.5 for the first tween, then 0.25 of delay and 0.5 of movement for the
    // second. The delay counts towards the length.
    EXPECT_EQ(s.Duration(), 1.75f);
    Advance(0.5f);
    Expect({0, 0, 0, 0}, 0.5f);
    Advance(0.5f);
    Expect({1, 0, 0, 0}, 1.0f);
    Advance(0.25f); // the nested delay
    Expect({1, 0, 0, 0}, 1.25f);
    Advance(0.25f);
    Expect({1, 0.5f, 0, 0}, 1.5f);
}

// The swinging arrow: out to 267, back to -267, for ever; each loop starts again from the first
// move's start.
TEST_F(SequenceTest, RestartLoopsPutEveryTweenBackToItsStart) {
    int steps = 0;
    const Sequence s = Tweens::CreateSequence(scene()).Append(Slot(0, 267, 1.0f)).Append(Slot(0, -267, 1.0f));
    s.SetLoops(-1).OnStepComplete([&] { ++steps; });
    Advance(0.5f);
    EXPECT_FLOAT_EQ(slots[0], 133.5f);
    // At 1.5 s the second tween is halfway from 267 to -267. It starts from where the first one
    // ends, not from the 0 the slot held when both were made.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(slots[0], 0.0f); // halfway back from 267
    Advance(0.75f);                  // 2.25 s: a quarter into the second loop
    // A quarter of the way from 0 to 267. Had the loop gone on from the -267 it ended at, this
    // would be -133.5.
    EXPECT_FLOAT_EQ(slots[0], 66.75f);
    EXPECT_EQ(steps, 1);
    Advance(4.0f);
    // 6.25 s into loops of 2 s: three are finished and the fourth is running.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Journal journal;
    const Sequence s =
        Tweens::CreateSequence(scene()).Append(Slot(0, 1, 1.0f)).Append(Slot(1, 1, 1.0f)).AppendCallback([&] {
            journal.push_back("end");
        });
    s.SetLoops(2, LoopType::Yoyo);
    Advance(1.5f);
    Expect({1, 0.5f, 0, 0}, 1.5f);
    // The second pass mirrors the timeline, so 2.5 s shows the state of 4 - 2.5 = 1.5 s, the same
    // as the check before it.
    Advance(1.0f); // 2.5 s: half a second back from the end
    Expect({1, 0.5f, 0, 0}, 2.5f);
    Advance(1.0f);
    Expect({0.5f, 0, 0, 0}, 3.5f);
    Advance(0.5f);
    // An even number of yoyo loops ends at the start values, not at the end values.
    Expect({0, 0, 0, 0}, 4.0f);
    EXPECT_EQ(journal, Journal{"end"}); // callbacks fire going forward only
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAndNestedTweensPlayAgainInEveryLoop) {
    int calls = 0, nestedCompletions = 0;
    Tweens::CreateSequence(scene())
        .Append(Slot(0, 1, 0.5f).OnComplete([&] { ++nestedCompletions; }))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    // Six frames of 0.25 s are 1.5 s, exactly three loops of 0.5 s. The last completion therefore
    // falls on the last frame.
    Frames(6, 0.25f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(nestedCompletions, 3);
}

TEST_F(SequenceTest, NestedSequencesAndAnEasedTimeline) {
    const Sequence inner = Tweens::CreateSequence(scene()).Append(Slot(0, 1, 0.5f)).Append(Slot(1, 1, 0.5f));
    const Sequence outer = Tweens::CreateSequence(scene()).Append(inner).Append(Slot(2, 1, 1.0f));
    outer.SetEase(Ease::InQuad);
    EXPECT_EQ(outer.Duration(), 2.0f);
    // InQuad turns 0.5 into 0.25, and a quarter of the 2 s timeline is 0.5 s. That is the end of
    // the first inner tween and the start of the second.
    Advance(1.0f); // halfway in time, a quarter along the eased timeline
    Expect({1, 0, 0, 0}, 1.0f);
    Advance(1.0f);
    Expect({1, 1, 1, 0}, 2.0f);
}

TEST_F(SequenceTest, CompletingASequenceFinishesEverythingInIt) {
    Journal journal;
    const Sequence s = Tweens::CreateSequence(scene())
                           .Append(Slot(0, 1, 1.0f).OnComplete([&] { journal.push_back("a"); }))
                           .Append(Slot(1, 1, 1.0f))
                           .AppendCallback([&] { journal.push_back("callback"); });
    s.OnComplete([&] { journal.push_back("sequence"); });
    Advance(0.5f);
    // The second tween has not started yet, but still ends on its final value. Callbacks that were
    // due later run in timeline order, with the sequence's own completion last.
    s.Complete();
    Expect({1, 1, 0, 0}, 0.5f);
    EXPECT_EQ(journal, (Journal{"a", "callback", "sequence"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatItHolds) {
    int nestedCallbacks = 0, kills = 0;
    const Tween a =
        Slot(0, 1, 1.0f).OnComplete([&] { ++nestedCallbacks; }).OnKill([&] { ++nestedCallbacks; });
    const Sequence s = Tweens::CreateSequence(scene()).Append(a).Append(Slot(1, 1, 1.0f));
    s.OnKill([&] { ++kills; });
    Advance(0.5f);
    EXPECT_TRUE(a.IsActive());
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(kills, 1);
    Advance(4.0f);
    Expect({0.5f, 0, 0, 0}, 4.5f);
    // The nested tween's OnKill stays silent as well; only the sequence reports the kill.
    EXPECT_EQ(nestedCallbacks, 0);
}

TEST_F(SequenceTest, ANestedTweenIsControlledThroughItsSequenceOnly) {
    const Tween a = Slot(0, 1, 1.0f).SetId(5);
    const Sequence s = Tweens::CreateSequence(scene()).Append(a);
    s.SetId(6);
    Advance(0.25f);
    // Both calls have no effect on a nested tween: the slot still reaches 0.5 at the next check.
    a.Kill();
    a.Pause();
    EXPECT_EQ(Tweens::Kill(5), 0); // ids find the sequence, not what it holds
    Advance(0.25f);
    EXPECT_FLOAT_EQ(slots[0], 0.5f);
    EXPECT_TRUE(a.IsPlaying());
    s.Pause();
    // The nested handle reports the state of its sequence, so pausing the owner is enough to
    // change it.
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(Tweens::Kill(6), 1);
    EXPECT_FALSE(a.IsActive());
}

TEST_F(SequenceTest, WhatCannotJoinASequenceStaysOnItsOwn) {
    const Sequence s = Tweens::CreateSequence(scene()).Append(Slot(0, 1, 1.0f));
    const Tween playing = Slot(1, 1, 1.0f);
    Advance(0.25f);
    s.Append(Slot(2, 1, 1.0f));                      // s already plays
    Tweens::CreateSequence(scene()).Append(playing); // already plays
    // A sequence inside itself would never end, so this is refused too and the duration stays 1.
    s.Append(s);
    Tween elsewhere = Tweens::To(
        SceneManager::persistentScene(), [this] { return slots[3]; }, [this](float v) { slots[3] = v; }, 1.0f,
        1.0f);
    // The tween belongs to the persistent scene and the sequence to the test's scene, so it is not
    // taken in.
    Tweens::CreateSequence(scene()).Append(elsewhere);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(slots[0], 0.5f);
    EXPECT_FLOAT_EQ(slots[1], 0.5f);
    // A refused tween is not lost. It was made at 0.25 s and has run on its own for another 0.25
    // s.
    EXPECT_FLOAT_EQ(slots[2], 0.25f);
    EXPECT_FLOAT_EQ(slots[3], 0.25f);
    EXPECT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, ADestroyedTargetInsideEndsTheWholeSequenceSilently) {
    GameObject& shaker = scene().CreateGameObject("shaker");
    int callbacks = 0;
    const Sequence s = Tweens::CreateSequence(scene())
                           .Append(Slot(0, 1, 1.0f))
                           .Append(Tweens::ShakeRotation(shaker.transform(), 0.4f, Vec3(0, 0, 10), 10, 0))
                           .AppendCallback([&] { ++callbacks; });
    s.SetLoops(-1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Advance(0.5f);
    // The shake would only start at 1 s, so a destroyed target ends the sequence even before its
    // tween has had a turn.
    scene().Destroy(shaker);
    Advance(5.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(callbacks, 0);
    Expect({0.75f, 0, 0, 0}, 5.5f); // the frame of the destroy still played
}

} // namespace
} // namespace sf::test

namespace sf::test {
namespace {

// A callback at the very end of a sequence fires, whatever the length's rounding to float.
TEST_F(SequenceTest, ACallbackAtTheEndFiresForEveryLength) {
    int fired = 0;
    const float lengths[] = {0.1f, 0.2f, 0.3f, 0.35f, 0.45f, 0.7f, 0.9f, 1.1f, 1.3f, 1.7f, 2.3f, 3.1f, 0.123f, 0.777f, 1.01f, 2.6f};
    // The sequences run at the same time and fight over the same slots, which does no harm because
    // only the callbacks are counted.
    for (float length : lengths) {
        Tweens::CreateSequence(scene()).Append(Slot(0, 1, length)).AppendCallback([&] { ++fired; });
        // Two appended parts, the second with a joined partner, as a flying coin has them.
        Tweens::CreateSequence(scene())
            .Append(Slot(1, 1, length * 0.37f + 0.15f))
            .Append(Slot(2, 1, length))
            .Join(Slot(3, 1, length))
            .AppendCallback([&] { ++fired; });
    }
    // This has to outlast the longest sequence: 3.1 * 0.37 + 0.15 + 3.1 = 4.397 s.
    Frames(400);
    EXPECT_EQ(fired, 2 * static_cast<int>(std::size(lengths)));
}

} // namespace
} // namespace sf::test
