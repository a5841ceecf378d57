#include "engine/tween/TweenTargetIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace sf::test {
namespace {

std::vector<std::uint32_t> Listed(const TweenTargetIndex& index, Handle target) {
    std::vector<std::uint32_t> records;
    for (std::uint32_t r = index.First(target); r != TweenTargetIndex::kNone; r = index.Next(r))
        records.push_back(r);
    return records;
}

// Random filing and removal against a plain model: few slots and many targets, so probe runs
// collide, wrap around the table and close up after removals.
TEST(TweenTargetIndexTest, ListsEachTargetsRecordsInCreationOrderThroughCollisionsAndRemovals) {
    constexpr std::uint32_t kRecords = 64;
    constexpr int kTargets = 48;
    TweenTargetIndex index;
    index.Resize(kRecords);
    std::mt19937 random(7);
    // Scattered handles: consecutive ones would spread too evenly to collide.
    std::vector<Handle> targets;
    for (int i = 0; i < kTargets; ++i)
        targets.push_back({1 + static_cast<std::uint32_t>(random() % 100000), 1 + static_cast<std::uint32_t>(random() % 4)});
    std::vector<Handle> targetOf(kRecords);
    std::vector<std::uint64_t> orderOf(kRecords);
    std::uint64_t created = 0;
    for (int step = 0; step < 20000; ++step) {
        const std::uint32_t record = random() % kRecords;
        if (random() % 3 == 0) {
            index.Remove(record);
            targetOf[record] = {};
        } else {
            // Mostly new records, sometimes an old one moved to another target.
            const Handle target = targets[random() % kTargets];
            if (targetOf[record].index == 0 || random() % 2 == 0) orderOf[record] = created++;
            index.Set(record, target, orderOf[record]);
            targetOf[record] = target;
        }
        for (const Handle target : targets) {
            std::vector<std::pair<std::uint64_t, std::uint32_t>> expected;
            for (std::uint32_t r = 0; r < kRecords; ++r)
                if (targetOf[r] == target) expected.push_back({orderOf[r], r});
            std::sort(expected.begin(), expected.end());
            std::vector<std::uint32_t> records;
            for (const auto& entry : expected) records.push_back(entry.second);
            ASSERT_EQ(Listed(index, target), records) << "step " << step << ", target " << target.index;
        }
    }
}

TEST(TweenTargetIndexTest, KeepsItsListsWhenItGrowsAndFilesNothingForTheNullTarget) {
    TweenTargetIndex index;
    index.Resize(4);
    for (std::uint32_t r = 0; r < 4; ++r) index.Set(r, {1 + r % 2, 1}, r);
    index.Set(3, {}, 9);
    index.Resize(1000);
    for (std::uint32_t r = 4; r < 1000; ++r) index.Set(r, {100 + r, 1}, r);
    EXPECT_EQ(Listed(index, {1, 1}), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(Listed(index, {2, 1}), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(Listed(index, {}), std::vector<std::uint32_t>{});
    EXPECT_EQ(Listed(index, {599, 1}), (std::vector<std::uint32_t>{499}));
}

// Through the service: a tween moved to another target, and a record reused after its tween
// was released, answer to the target they have now.
TEST_F(TweenTest, KillByTargetFollowsTargetsAsTheyChangeAndRecordsAsTheyAreReused) {
    GameObject& a = scene().CreateGameObject("a");
    GameObject& b = scene().CreateGameObject("b");
    const Tween moved = Linear(1.0f, 1.0f).SetTarget(a);
    moved.SetTarget(b);
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_EQ(Tweens::Kill(b), 1);
    Frame(0.1f); // the killed record goes back to the pool
    const Tween reused = Linear(1.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(b), 0) << "a reused record left its old target";
    reused.SetTarget(a);
    EXPECT_EQ(Tweens::Kill(a), 1);
}

// Of two tweens on one value, completing their target leaves the later one's end.
TEST_F(TweenTest, CompleteByTargetCompletesInCreationOrderWhateverOrderTheTargetsWereSet) {
    GameObject& owner = scene().CreateGameObject("owner");
    const Tween first = Linear(1.0f, 1.0f);
    Linear(2.0f, 1.0f).SetTarget(owner);
    first.SetTarget(owner);
    EXPECT_EQ(Tweens::Complete(owner), 2);
    EXPECT_EQ(value, 2.0f);
}

// A kill callback that kills the target again, or makes a new tween for it, is safe: the new one
// is not visited by the kill that is running.
TEST_F(TweenTest, KillByTargetFromItsOwnCallbacksVisitsWhatItListedOnly) {
    GameObject& owner = scene().CreateGameObject("owner");
    int kills = 0;
    Tween made;
    Linear(1.0f, 1.0f).SetTarget(owner).OnKill([&] {
        ++kills;
        made = Linear(3.0f, 1.0f).SetTarget(owner);
        EXPECT_EQ(Tweens::Kill(owner), 2) << "the second old one and the new one";
    });
    Linear(1.0f, 1.0f).SetTarget(owner).OnKill([&] { ++kills; });
    EXPECT_EQ(Tweens::Kill(owner), 1) << "the other was killed by the callback";
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(made.IsActive());
}

} // namespace
} // namespace sf::test
