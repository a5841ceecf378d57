/*
 * Checks what a haptics device records for each request, how a request becomes motor strengths,
 * and when controller support is started and stopped. Most tests switch the controller off and
 * read the requests back through LastRequest, so they need no hardware. The one that does use SDL
 * compares the outcome with the controllers SDL reports on the machine. An Engine is built first
 * wherever a device is created.
 */
#include "engine/haptics/HapticsDevice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace sf {
namespace {

constexpr HapticKind kKinds[] = {HapticKind::Light, HapticKind::Medium, HapticKind::Heavy, HapticKind::Soft,
                                 HapticKind::Success};

// Sums both motors, so that kinds can be ranked by one number whichever motor carries them.
float Strength(const Rumble& r) { return r.lowFrequency + r.highFrequency; }

TEST(HapticsDevice, RecordsEveryKindWithItsRumbleTimeAndFrame) {
    const Engine engine;
    // A single frame of 0.25 s explains the time 0.25 and the frame 1 expected of every request
    // below.
    Time::BeginFrame(0.25f);
    HapticsDevice haptics({.useController = false});
    for (HapticKind kind : kKinds) haptics.Play(kind);
    ASSERT_EQ(haptics.requestCount(), std::size(kKinds));
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        // LastRequest counts back from the newest, which is 0. With five kinds, i = 0 asks for 4
        // back, the first one played.
        const HapticRequest& r = haptics.LastRequest(std::size(kKinds) - 1 - i);
        EXPECT_FALSE(r.continuous);
        EXPECT_EQ(r.kind, kKinds[i]);
        const Rumble expected = HapticsDevice::RumbleFor(kKinds[i]);
        EXPECT_EQ(r.rumble.lowFrequency, expected.lowFrequency);
        EXPECT_EQ(r.rumble.highFrequency, expected.highFrequency);
        EXPECT_EQ(r.rumble.seconds, expected.seconds);
        EXPECT_FLOAT_EQ(r.time, 0.25f);
        EXPECT_EQ(r.frame, 1);
        EXPECT_FALSE(r.delivered);
    }
}

TEST(HapticsDevice, KindsFeelAsNamed) {
    for (HapticKind kind : kKinds) {
        const Rumble r = HapticsDevice::RumbleFor(kind);
        EXPECT_GE(r.lowFrequency, 0.0f);
        EXPECT_LE(r.lowFrequency, 1.0f);
        EXPECT_GE(r.highFrequency, 0.0f);
        EXPECT_LE(r.highFrequency, 1.0f);
        EXPECT_GE(r.seconds, 0.05f) << "too short for a controller to register";
        EXPECT_LE(r.seconds, 0.2f) << "an impact, not a buzz";
    }
    const Rumble light = HapticsDevice::RumbleFor(HapticKind::Light);
    const Rumble medium = HapticsDevice::RumbleFor(HapticKind::Medium);
    const Rumble heavy = HapticsDevice::RumbleFor(HapticKind::Heavy);
    const Rumble soft = HapticsDevice::RumbleFor(HapticKind::Soft);
    EXPECT_LT(Strength(light), Strength(medium));
    EXPECT_LT(Strength(medium), Strength(heavy));
    EXPECT_GT(light.highFrequency, light.lowFrequency); // crisp
    EXPECT_GT(soft.lowFrequency, soft.highFrequency);   // dull
}

struct ContinuousCase {
    float intensity, sharpness, duration;
    Rumble expected;
};

TEST(HapticsDevice, ContinuousSpreadsIntensityOverTheMotorsBySharpness) {
    const Engine engine;
    // The rows fit a rule where sharpness 0.5 runs both motors at full intensity and moving away
    // from it fades one of them in proportion. For intensity 0.8 and sharpness 0.25 the low motor
    // keeps 0.8 and the high one gets 0.8 * 0.25 * 2 = 0.4. In the out-of-range row 2 becomes 1,
    // and -1 and -3 become 0.
    const ContinuousCase cases[] = {
        {1.0f, 0.0f, 0.5f, {1.0f, 0.0f, 0.5f}},   // all weight
        {1.0f, 1.0f, 0.5f, {0.0f, 1.0f, 0.5f}},   // all bite
        {0.6f, 0.5f, 1.0f, {0.6f, 0.6f, 1.0f}},   // both at full intensity
        {0.8f, 0.25f, 2.0f, {0.8f, 0.4f, 2.0f}},
        {2.0f, -1.0f, -3.0f, {1.0f, 0.0f, 0.0f}}, // out of range: clamped
        {0.0f, 0.5f, 1.0f, {0.0f, 0.0f, 1.0f}},
    };
    HapticsDevice haptics({.useController = false});
    for (const ContinuousCase& c : cases) {
        haptics.PlayContinuous(c.intensity, c.sharpness, c.duration);
        const HapticRequest& r = haptics.LastRequest();
        EXPECT_TRUE(r.continuous);
        EXPECT_FLOAT_EQ(r.rumble.lowFrequency, c.expected.lowFrequency) << c.intensity << " " << c.sharpness;
        EXPECT_FLOAT_EQ(r.rumble.highFrequency, c.expected.highFrequency)
            << c.intensity << " " << c.sharpness;
        EXPECT_FLOAT_EQ(r.rumble.seconds, c.expected.seconds);
        // The request records the clamped intensity, not the argument: the row with 2.0 would fail
        // here otherwise.
        EXPECT_GE(r.intensity, 0.0f);
        EXPECT_LE(r.intensity, 1.0f);
        EXPECT_EQ(r.duration, c.expected.seconds);
    }
}

TEST(HapticsDevice, StartsControllerSupportOnlyWhenAskedAndNeedsNoVideo) {
    const Engine engine;
    {
        HapticsDevice off({.useController = false});
        off.Play(HapticKind::Heavy);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    {
        HapticsDevice haptics;
        // Building the device starts nothing; the first Play does.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started before any request";
        haptics.Play(HapticKind::Medium);
        haptics.PlayContinuous(0.5f, 0.5f, 0.2f);
        EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        // Whether a request is delivered depends on the machine running the test, so the expected
        // value is worked out from SDL while its controller support is still up.
        bool controllerAttached = false;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            controllerAttached |= SDL_IsGameController(i) == SDL_TRUE;
        EXPECT_EQ(haptics.LastRequest(1).delivered, controllerAttached);
        EXPECT_EQ(haptics.LastRequest(0).delivered, controllerAttached);
        EXPECT_EQ(haptics.requestCount(), 2u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "left running after the device closed";
}

TEST(HapticsDevice, KeepsTheMostRecentRequests) {
    const Engine engine;
    HapticsDevice haptics({.useController = false});
    // Two more than fit, so the first two requests are pushed out. The total still counts them,
    // and the oldest one left is i = 2, a Light one.
    for (std::size_t i = 0; i < HapticsDevice::kRecordCapacity + 2; ++i)
        haptics.Play(i % 2 ? HapticKind::Soft : HapticKind::Light);
    EXPECT_EQ(haptics.requestCount(), HapticsDevice::kRecordCapacity + 2);
    EXPECT_EQ(haptics.LastRequest(0).kind, HapticKind::Soft);
    EXPECT_EQ(haptics.LastRequest(HapticsDevice::kRecordCapacity - 1).kind, HapticKind::Light);
}

} // namespace
} // namespace sf
