/*
 * Plays small clips on a three-object figure and reads the result back from its bones. Hold keeps
 * the hips at a fixed x, which tells which clip is showing, and Slide moves them so that x equals
 * the clip time in seconds. Some tests step the animator directly with Advance, for exact times;
 * those about culling run whole scene frames of 1/60 s, because the distance to the published view
 * point matters there. A trigger waits for the next update, while Play acts at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {
namespace {

// A clip holding one pose of the hips: x along the road and a yaw.
std::shared_ptr<const AnimationClip> Hold(const char* name, float x, float yaw, bool looping = true) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, looping, ClipInterpolation::Linear);
    clip->AddTrack("Hips", kChannelPosition | kChannelRotation,
                   {{0.0f, {{x, 0, 0}, EulerToQuat({0, yaw, 0}), Vec3(1.0f)}}});
    return clip;
}

// x of the hips goes 0 -> 1 over one second.
std::shared_ptr<const AnimationClip> Slide(const char* name) {
    // Not looping, so x stays at 1 from the end on and does not jump back to 0.
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, false, ClipInterpolation::Linear);
    clip->AddTrack("Hips", kChannelPosition, {{0.0f, {{0, 0, 0}, kIdentityRotation, Vec3(1.0f)}},
                                              {1.0f, {{1, 0, 0}, kIdentityRotation, Vec3(1.0f)}}});
    return clip;
}

// Builds the tree Figure, Hips, Arm with the animator on Figure. Clips find their bones by these
// names.
class AnimatorTest : public SceneTest {
protected:
    void SetUp() override {
        // The base goes first, as it provides the scene that the objects are created in.
        SceneTest::SetUp();
        GameObject& figure = scene().CreateGameObject("Figure");
        hips = &scene().CreateGameObject("Hips", &figure.transform()).transform();
        arm = &scene().CreateGameObject("Arm", hips).transform();
        arm->SetLocalPosition({0, -1, 0});
        animator = &figure.AddComponent<Animator>();
        // Counts warnings from any source, not just the animator's, so a test that compares the
        // count must cause no others.
        Log::SetListener([this](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must be gone before the fixture is.
        Log::SetListener({});
        SceneTest::TearDown();
    }
    [[nodiscard]] float HipsX() const { return hips->localPosition().x; }

    Transform* hips = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    int warnings = 0;
};

TEST_F(AnimatorTest, TheFirstClipPlaysAndDrivesItsBonesEachFrame) {
    animator->AddClip(Slide("Idle"));
    animator->AddClip(Hold("Run", 10, 0));
    EXPECT_EQ(animator->currentClipName(), "Idle");
    Frames(30);
    // 30 frames make half a second. The tolerance is a little more than one frame's step of
    // 0.0167.
    EXPECT_NEAR(HipsX(), 0.5f, 0.02f);
    EXPECT_EQ(animator->clipTime(), HipsX());
}

TEST_F(AnimatorTest, ATriggerCrossFadesAndTheMidpointIsTheBlendOfBothPoses) {
    animator->AddClip(Hold("Idle", 0, 0));
    animator->AddClip(Hold("Run", 10, 90));
    animator->Advance(0.1f);
    animator->SetTrigger("Run");
    EXPECT_EQ(animator->currentClipName(), "Idle"); // taken at the next update
    // The trigger is taken in this same step, which also carries the fade to its middle: x is
    // halfway from 0 to 10 and the yaw halfway from 0 to 90.
    animator->Advance(animator->crossFadeDuration * 0.5f);
    EXPECT_EQ(animator->currentClipName(), "Run");
    EXPECT_TRUE(animator->isBlending());
    EXPECT_NEAR(HipsX(), 5.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(hips->localRotation(), EulerToQuat({0, 45, 0}))), 1.0f, 1e-5f);
    animator->Advance(animator->crossFadeDuration);
    EXPECT_FALSE(animator->isBlending());
    EXPECT_NEAR(HipsX(), 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ACrossFadeStartsFromWhereTheBonesAre) {
    animator->AddClip(Hold("Idle", 0, 0));
    animator->AddClip(Hold("Dance", 10, 0));
    animator->SetEnabled(false);
    hips->SetLocalPosition({4, 0, 0}); // moved by something else while the animator was off
    animator->SetEnabled(true);
    ASSERT_TRUE(animator->CrossFade("Dance", 0.2f));
    animator->Advance(0.1f);
    // Halfway from 4, where the hips were left, to 10. A fade from Idle's own pose would give 5.
    EXPECT_NEAR(HipsX(), 7.0f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerForThePlayingClipDoesNotRestartIt) {
    animator->AddClip(Slide("Run"));
    animator->Advance(0.5f);
    animator->SetTrigger("Run");
    animator->Advance(0.1f);
    // 0.5 + 0.1: the clip ran on, where a restart would show 0.1.
    EXPECT_NEAR(animator->clipTime(), 0.6f, 1e-5f);
    EXPECT_FALSE(animator->isBlending());
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsOnlyTheNamedPendingTrigger) {
    animator->AddClip(Hold("Idle", 0, 0));
    animator->AddClip(Hold("Run", 10, 0));
    animator->SetTrigger("Run");
    animator->ResetTrigger("Idle");
    animator->ResetTrigger("Run");
    animator->Advance(1.0f);
    EXPECT_EQ(animator->currentClipName(), "Idle");
    EXPECT_EQ(HipsX(), 0.0f);
}

TEST_F(AnimatorTest, AnUnknownClipIsLoggedOnceAndThePlayingClipGoesOn) {
    animator->AddClip(Slide("Idle"));
    animator->Advance(0.25f);
    animator->SetTrigger("Fly");
    animator->SetTrigger("Fly");
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_FALSE(animator->CrossFade("Fly", 0.1f));
    animator->Advance(0.25f);
    // Four requests for the same unknown name, through three different methods, give a single
    // warning. Another unknown name below gets its own.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(animator->currentClipName(), "Idle");
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f);
    animator->SetTrigger("Swim");
    EXPECT_EQ(warnings, 2);
}

TEST_F(AnimatorTest, BonesTheFigureLacksAreSkipped) {
    auto clip = std::make_shared<AnimationClip>("Wag", 1.0f, true);
    // The figure has no such bone. The track comes first, so the arm is reached only if the
    // animator carries on past it.
    clip->AddTrack("Tail", kChannelAll, {{0.0f, {Vec3(3.0f), kIdentityRotation, Vec3(2.0f)}}});
    clip->AddTrack("Arm", kChannelRotation, {{0.0f, {Vec3(0.0f), EulerToQuat({30, 0, 0}), Vec3(1.0f)}}});
    animator->AddClip(clip);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->boneCount(), 2u);
    EXPECT_NEAR(std::abs(glm::dot(arm->localRotation(), EulerToQuat({30, 0, 0}))), 1.0f, 1e-5f);
    EXPECT_EQ(arm->localPosition(), Vec3(0, -1, 0)); // the channels it does not key keep the rest pose
}

TEST_F(AnimatorTest, ABoneDestroyedWhilePlayingIsSkipped) {
    auto clip = std::make_shared<AnimationClip>("Swing", 1.0f, true);
    clip->AddTrack("Arm", kChannelRotation, {{0.0f, {Vec3(0.0f), EulerToQuat({30, 0, 0}), Vec3(1.0f)}}});
    clip->AddTrack("Hips", kChannelPosition, {{0.0f, {Vec3(2.0f), kIdentityRotation, Vec3(1.0f)}}});
    animator->AddClip(clip);
    Frame();
    // The arm is a child of the hips, so the hips survive. Its track comes before theirs, and
    // their x below shows that playing goes on after the lost bone.
    scene().Destroy(arm->gameObject());
    Frames(2);
    EXPECT_EQ(HipsX(), 2.0f);
}

TEST_F(AnimatorTest, SwitchedOffItLeavesTheBonesAlone) {
    animator->AddClip(Hold("Idle", 3, 0));
    Frame();
    animator->SetEnabled(false);
    hips->SetLocalPosition({-1, 0, 0});
    Frames(3);
    EXPECT_EQ(HipsX(), -1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTheClipButNotTheCrossFade) {
    animator->AddClip(Hold("Idle", 0, 0));
    animator->AddClip(Slide("Run"));
    animator->speed = 2.0f;
    ASSERT_TRUE(animator->CrossFade("Run", 0.4f));
    animator->Advance(0.2f);
    EXPECT_NEAR(animator->clipTime(), 0.4f, 1e-5f);
    EXPECT_TRUE(animator->isBlending());
    // After 0.2 s the fade of 0.4 s is half done, though the clip has moved on by 0.4 at double
    // speed. Had speed applied to the fade too, it would be over and x would be 0.4.
    EXPECT_NEAR(HipsX(), 0.2f, 1e-5f); // halfway from 0 towards the clip's 0.4
}

TEST_F(AnimatorTest, ClipStartsAreAnnouncedByName) {
    std::vector<std::string> started;
    // Subscribed before any clip is added, because the first one starts as soon as it is added and
    // its name is expected in the list.
    animator->clipStarted.Subscribe([&](std::string_view name) { started.emplace_back(name); });
    animator->AddClip(Hold("Idle", 0, 0));
    animator->AddClip(Hold("Run", 1, 0));
    animator->AddClip(Hold("Dance", 2, 0));
    animator->SetTrigger("Run");
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->Play("Dance"));
    EXPECT_EQ(started, (std::vector<std::string>{"Idle", "Run", "Dance"}));
}

TEST_F(AnimatorTest, AClipAddedAgainReplacesTheOneOfThatName) {
    animator->AddClip(Hold("Idle", 1, 0));
    animator->AddClip(Hold("Idle", 5, 0));
    animator->Advance(0.1f);
    // Idle was already playing when its namesake arrived, so the new clip also takes over what is
    // being played.
    EXPECT_EQ(HipsX(), 5.0f);
}

// The figure stands at the origin; the view reaches 10 units.
struct CullCase {
    const char* name;
    bool cull;
    bool published;
    Vec3 eye;
    bool culled;
};

TEST_F(AnimatorTest, OnlyACullingAnimatorBeyondThePublishedReachLeavesItsBones) {
    const CullCase cases[] = {
        {"culling, beyond the reach", true, true, {0, 0, 30}, true},
        {"culling, within the reach", true, true, {0, 0, 9}, false},
        {"culling, no view published", true, false, {0, 0, 30}, false},
        {"not culling, beyond the reach", false, true, {0, 0, 30}, false},
    };
    animator->AddClip(Slide("Idle"));
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(animator->Play("Idle"));
        // Slide's x stays between 0 and 1, so -1 can remain only if the animator has not written
        // to the hips.
        hips->SetLocalPosition(Vec3(-1.0f));
        animator->cullOutOfView = c.cull;
        // Clears the view of the case before, which would otherwise still count in the case that
        // publishes none.
        scene().viewPoint().Withdraw();
        if (c.published) scene().viewPoint().Publish(c.eye, 10.0f);
        // Whether to cull is looked at again every few frames, so the state left by the previous
        // case needs this long to give way.
        Frames(Animator::kCullRecheckFrames + 1);
        EXPECT_EQ(animator->isCulled(), c.culled);
        EXPECT_EQ(HipsX() == -1.0f, c.culled);
    }
}

TEST_F(AnimatorTest, CulledItsClipPlaysOnAndBackInViewTheBonesShowWhereTheClipIs) {
    animator->AddClip(Slide("Idle"));
    animator->cullOutOfView = true;
    scene().viewPoint().Publish({0, 0, 50}, 10.0f);
    Frames(30);
    // Half a second has passed, and a written bone would be at 0.5.
    EXPECT_EQ(HipsX(), 0.0f);
    scene().viewPoint().Publish({0, 0, 5}, 10.0f);
    int frames = 0;
    // The return to view may take up to a recheck to be noticed. The limit on the count ends the
    // loop if it never is, and the check after it then fails.
    while (animator->isCulled() && frames <= Animator::kCullRecheckFrames) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(animator->isCulled());
    // The clip time covers the 30 unseen frames as well as those spent waiting.
    EXPECT_NEAR(animator->clipTime(), static_cast<float>(30 + frames) / 60.0f, 1e-4f);
    EXPECT_NEAR(HipsX(), animator->clipTime(), 1e-4f);
}

// Far in view, the bones are written every few frames with the clip where it would be; near, or
// not culling, every frame.
TEST_F(AnimatorTest, FarInViewTheBonesAreWrittenEveryFewFramesWhereTheClipIs) {
    struct Case {
        const char* name;
        bool cull;
        Vec3 eye;
        int writeEvery;
    };
    const Case cases[] = {
        {"culling, near the eye", true, {0, 0, 2}, 1},
        {"culling, far in view", true, {0, 0, 8}, Animator::kFarWriteFrames},
        {"not culling, far in view", false, {0, 0, 8}, 1},
    };
    animator->AddClip(Slide("Idle"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->cullOutOfView = c.cull;
        scene().viewPoint().Publish(c.eye, 10.0f);
        ASSERT_TRUE(animator->Play("Idle"));
        int writes = 0;
        int lastWrite = 0;
        // The clip lasts 60 frames and then stands still, so four write intervals must fit within
        // that or later writes could not be seen.
        for (int frame = 1; frame <= 4 * Animator::kFarWriteFrames; ++frame) {
            const float before = HipsX();
            Frame();
            // A write is recognised by a changed x, which works because Slide gives a new value
            // each frame.
            if (HipsX() == before) continue;
            ++writes;
            // The value belongs to the current frame: after a pause the bones jump to where the
            // clip is now and do not resume from where they stopped.
            EXPECT_NEAR(HipsX(), static_cast<float>(frame) / 60.0f, 1e-5f) << "frame " << frame;
            // The gap is measured from the second write on, since the first has no earlier one to
            // compare with.
            if (lastWrite > 0) {
                EXPECT_EQ(frame - lastWrite, c.writeEvery) << "frame " << frame;
            }
            lastWrite = frame;
        }
        EXPECT_EQ(animator->isThinned(), c.writeEvery > 1);
        // One write fewer than the frames allow is accepted, as the first may fall anywhere in an
        // interval. When far away that means at least 4 - 1 = 3.
        EXPECT_GE(writes, 4 * Animator::kFarWriteFrames / c.writeEvery - 1);
    }
}

TEST_F(AnimatorTest, FarInViewATriggerIsTakenAtTheNextUpdate) {
    animator->AddClip(Slide("Idle"));
    animator->AddClip(Hold("Run", 10, 0));
    animator->cullOutOfView = true;
    // Without a fade the new clip's pose shows in full on the first frame, so x can be expected at
    // 10 straight away.
    animator->crossFadeDuration = 0.0f;
    scene().viewPoint().Publish({0, 0, 8}, 10.0f);
    Frames(2); // written, then holding
    // Makes sure the trigger arrives while writes are being held back, which is the case under
    // test.
    ASSERT_TRUE(animator->isThinned());
    animator->SetTrigger("Run");
    Frame();
    EXPECT_EQ(animator->currentClipName(), "Run");
    EXPECT_NEAR(HipsX(), 10.0f, 1e-5f);
}

TEST_F(AnimatorTest, ACrossFadeBegunUnseenEndsOnTime) {
    animator->AddClip(Hold("Idle", 0, 0));
    animator->AddClip(Hold("Run", 10, 0));
    animator->cullOutOfView = true;
    scene().viewPoint().Publish({0, 0, 50}, 10.0f);
    Frame();
    animator->SetTrigger("Run");
    // The cast drops any fraction of a frame, and the two extra frames make up for it, so the fade
    // has its full time.
    Frames(static_cast<int>(animator->crossFadeDuration * 60.0f) + 2);
    EXPECT_FALSE(animator->isBlending());
    scene().viewPoint().Withdraw();
    // With no view published nothing is culled, and the animator needs up to this many frames to
    // notice.
    Frames(Animator::kCullRecheckFrames);
    // An exact 10 shows that the fade ran out unseen and did not wait for the figure to come back
    // into view.
    EXPECT_EQ(HipsX(), 10.0f);
}

} // namespace
} // namespace sf::test
