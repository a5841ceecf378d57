/*
 * Runs MusicPlayer on a NullAudioDevice in small time steps and reads the gain of its voices to
 * follow fades, pauses and ducking. The music and the device have separate clocks, so both are
 * stepped together.
 */
#include "engine/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"

namespace sf {
namespace {

class MusicPlayerTest : public testing::Test {
protected:
    void Run(float seconds) {
        // Rounded, so a quotient that lands just below a whole number does not lose a step. The
        // player goes first, so its gains are set before the device moves on.
        for (long step = std::lround(seconds / 0.01f); step > 0; --step) {
            music.Update(0.01f);
            device.Update(0.01f);
        }
    }
    // Counts back through the plays: 0 is the newest tune, 1 the one before it.
    [[nodiscard]] float Gain(std::size_t back) const { return device.State(device.LastPlay(back).voice).gain; }

    NullAudioDevice device{8};
    AudioClip a{"a", std::vector<float>(44100, 0.1f)}, b{"b", std::vector<float>(44100, 0.1f)};
    // Declared last, so the player is destroyed before the device and the clips it was given.
    MusicPlayer music{device};
};

TEST_F(MusicPlayerTest, ANewTuneCrossfadesWithTheOldOneAndTheOldOneStops) {
    music.Play(a, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(Gain(0), 1.0f, 1e-4f);
    EXPECT_TRUE(device.LastPlay().loop);
    music.Play(b, 1.0f);
    Run(0.5f);
    // Halfway through the one-second fade both tunes stand at half gain.
    EXPECT_NEAR(Gain(0), 0.5f, 0.02f);
    EXPECT_NEAR(Gain(1), 0.5f, 0.02f);
    Run(0.6f);
    EXPECT_NEAR(Gain(0), 1.0f, 1e-4f);
    EXPECT_FALSE(device.IsPlaying(device.LastPlay(1).voice));
    EXPECT_EQ(music.tune(), &b);
}

TEST_F(MusicPlayerTest, AskingForTheTuneAlreadyPlayingLeavesItAlone) {
    music.Play(a, 0.1f);
    Run(0.2f);
    music.Play(a, 0.1f);
    EXPECT_EQ(device.playCount(), 1u);
}

TEST_F(MusicPlayerTest, PausedMusicHoldsItsPlaceAndItsFade) {
    music.Play(a, 1.0f);
    Run(0.5f);
    music.SetPaused(true);
    EXPECT_TRUE(device.State(device.LastPlay().voice).paused);
    Run(1.0f);
    // The second spent paused does not count towards the fade, which stays at half.
    EXPECT_NEAR(Gain(0), 0.5f, 0.02f);
    music.SetPaused(false);
    EXPECT_FALSE(device.State(device.LastPlay().voice).paused);
    Run(0.5f);
    EXPECT_NEAR(Gain(0), 1.0f, 1e-4f);
}

TEST_F(MusicPlayerTest, DuckingDipsTheMusicHoldsAndComesBack) {
    music.SetVolume(0.5f);
    music.Play(a, 0.01f);
    Run(0.1f);
    music.Duck(0.2f, 0.5f);
    music.Duck(0.6f, 0.1f); // a shallower dip does not lift the deeper one
    Run(0.1f);
    // Volume 0.5 times the deeper dip of 0.2 gives 0.1.
    EXPECT_NEAR(Gain(0), 0.1f, 1e-4f);
    Run(0.4f);
    EXPECT_NEAR(Gain(0), 0.1f, 1e-4f);
    Run(MusicPlayer::kDuckRelease + 0.2f);
    EXPECT_NEAR(Gain(0), 0.5f, 1e-4f);
}

TEST_F(MusicPlayerTest, StopFadesOutThenFreesTheVoiceAndZeroStopsAtOnce) {
    music.Play(a, 0.01f);
    Run(0.1f);
    music.Stop(0.5f);
    Run(0.25f);
    EXPECT_NEAR(Gain(0), 0.5f, 0.03f);
    Run(0.3f);
    // After 0.55 s the fade is over, and the voice must be released, not just left at zero gain.
    EXPECT_EQ(device.playingCount(), 0);
    music.Play(b, 0.01f);
    music.Stop(0.0f);
    // No Update comes between, so the stop has to take effect within the call.
    EXPECT_EQ(device.playingCount(), 0);
}

} // namespace
} // namespace sf
