/*
 * Drives AudioSource against a NullAudioDevice, which makes no sound but records plays and lets
 * the tests move time on by calling Update. A test acts on the source, then looks up the voice
 * through LastPlay, counting back from the newest, and reads its state from the device. That shows
 * how volume, mute, pitch and stopping reach sounds already running as well as new ones. The last
 * two tests use the null device without a source.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"

namespace sf {
namespace {

// A clip of `seconds` at the standard rate.
AudioClip Clip(const char* name, float seconds) {
    // The samples are a constant level, as only the clip's length and identity matter here. The
    // cast drops a fraction of a sample.
    return AudioClip(name,
                     std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.5f));
}

// Gives each test a fresh device, source and two clips. The order of the members matters: the
// source refers to the device, so the device is built first and destroyed last.
class AudioSourceTest : public testing::Test {
protected:
    NullAudioDevice device{static_cast<int>(AudioSource::kMaxOneShots)}; // as many voices as one source keeps
    AudioSource source{device};
    AudioClip pop = Clip("Pop", 0.1f);
    AudioClip chime = Clip("Coins (3)", 0.5f);
};

TEST_F(AudioSourceTest, OneShotsAreRecordedWithVolumeTimesScaleAndThePitch) {
    source.SetVolume(0.5f);
    source.SetPitch(0.7f);
    source.PlayOneShot(pop, 0.4f);
    ASSERT_EQ(device.playCount(), 1u);
    const PlayRecord& r = device.LastPlay();
    EXPECT_EQ(r.clipName, "Pop");
    EXPECT_EQ(r.clipId, pop.id());
    // Volume 0.5 times scale 0.4 gives 0.2.
    EXPECT_FLOAT_EQ(r.gain, 0.2f);
    EXPECT_FLOAT_EQ(r.pitch, 0.7f);
    EXPECT_FALSE(r.loop);
}

// Pitch belongs to the source, not to the single sound, so a change also reaches sounds that are
// already running, one-shots and own clip alike.
TEST_F(AudioSourceTest, OverlappingOneShotsAllTakeTheLatestPitch) {
    source.SetPitch(1.0f);
    source.PlayOneShot(chime, 1.0f);
    source.Play(chime);
    source.SetPitch(0.5f); // what the game does right before its next sound
    source.PlayOneShot(pop, 1.0f);
    ASSERT_EQ(device.playingCount(), 3);
    // Counting back: 0 is the pop, 1 the source's own chime, 2 the first one-shot. No Update has
    // run, so all three still play.
    for (std::size_t back = 0; back < 3; ++back) {
        const VoiceState state = device.State(device.LastPlay(back).voice);
        EXPECT_TRUE(state.playing) << back;
        EXPECT_FLOAT_EQ(state.pitch, 0.5f) << back;
    }
}

TEST_F(AudioSourceTest, VolumeAndMuteReachSoundsStillPlayingAndKeepTheirScale) {
    source.PlayOneShot(chime, 0.5f);
    source.Play(chime);
    source.SetVolume(0.8f);
    const VoiceId oneShot = device.LastPlay(1).voice, own = device.LastPlay(0).voice;
    // The one-shot keeps its scale, 0.5 * 0.8 = 0.4, while the own clip has none and follows the
    // volume at 0.8.
    EXPECT_FLOAT_EQ(device.State(oneShot).gain, 0.4f);
    EXPECT_FLOAT_EQ(device.State(own).gain, 0.8f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(device.State(oneShot).gain, 0.0f);
    EXPECT_TRUE(device.State(oneShot).playing); // muted, not stopped
    // A sound started while muted is still played and recorded, only at zero gain.
    source.PlayOneShot(pop, 1.0f);
    EXPECT_FLOAT_EQ(device.LastPlay().gain, 0.0f);
    source.SetMute(false);
    // Back to 0.4: the scale has to be kept apart from the gain, as it could not be recovered from
    // the zero.
    EXPECT_FLOAT_EQ(device.State(oneShot).gain, 0.4f);
}

TEST_F(AudioSourceTest, SoundsEndAfterTheirDurationAtTheirPitch) {
    source.SetPitch(0.5f);
    source.PlayOneShot(pop, 1.0f); // 0.1 s of clip at half speed: 0.2 s
    device.Update(0.15f);
    EXPECT_TRUE(source.isPlaying());
    // 0.15 + 0.06 = 0.21 s, just past the 0.2 s the slowed clip lasts.
    device.Update(0.06f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayReplacesTheOwnClipButNotTheOneShots) {
    source.PlayOneShot(chime, 1.0f);
    source.Play(chime);
    const VoiceId first = device.LastPlay().voice;
    source.Play(pop);
    EXPECT_FALSE(device.IsPlaying(first));
    // What remains is the one-shot chime and the pop that replaced the own chime.
    EXPECT_EQ(device.playingCount(), 2);
}

TEST_F(AudioSourceTest, StopAndDestructionSilenceEverySoundOfTheSource) {
    source.PlayOneShot(chime, 1.0f);
    source.Play(chime);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.playingCount(), 0);
    {
        // Leaving this block destroys the second source, which must stop its own sound and leave
        // the first source's alone.
        AudioSource other(device);
        other.PlayOneShot(chime, 1.0f);
        source.PlayOneShot(chime, 1.0f);
    }
    EXPECT_EQ(device.playingCount(), 1); // only this source's sound is left
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AFullDeviceTakesTheOldestVoice) {
    std::vector<VoiceId> voices;
    // The fixture's device has exactly as many voices as one source keeps, so this loop fills
    // both.
    for (int i = 0; i < device.voiceCount(); ++i) {
        source.PlayOneShot(chime, 1.0f);
        voices.push_back(device.LastPlay().voice);
    }
    source.PlayOneShot(pop, 1.0f);
    EXPECT_FALSE(device.IsPlaying(voices.front())); // its id went stale with its channel
    EXPECT_TRUE(device.IsPlaying(voices[1]));
    EXPECT_TRUE(device.IsPlaying(device.LastPlay().voice));
    EXPECT_EQ(device.playingCount(), device.voiceCount());
    device.SetPitch(voices.front(), 2.0f); // a stale id touches nothing
    // The pop now sits where the stale id once pointed, so a call that ignored staleness would
    // have set its pitch to 2.
    EXPECT_FLOAT_EQ(device.State(device.LastPlay().voice).pitch, 1.0f);
}

TEST_F(AudioSourceTest, ValuesOutsideTheirRangesAreClamped) {
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetPitch(0.0f); // OpenAL refuses a zero pitch
    EXPECT_FLOAT_EQ(source.pitch(), AudioDevice::kMinPitch);
    source.PlayOneShot(pop, -1.0f);
    EXPECT_FLOAT_EQ(device.LastPlay().gain, 0.0f);
}

TEST_F(AudioSourceTest, EmptyClipPlaysNothing) {
    source.PlayOneShot(AudioClip{}, 1.0f);
    source.Play(AudioClip{});
    // Neither call may leave a record, so an empty clip does not count as a play.
    EXPECT_EQ(device.playCount(), 0u);
    EXPECT_FALSE(source.isPlaying());
}

TEST(NullAudioDevice, KeepsTheMostRecentPlays) {
    NullAudioDevice device(2);
    const AudioClip a = Clip("a", 0.1f), b = Clip("b", 0.1f);
    // Plays three more than the device can remember. The indexes run from 0 to capacity + 2, even
    // ones playing a and odd ones b.
    for (std::size_t i = 0; i < NullAudioDevice::kRecordCapacity + 3; ++i)
        (void)device.Play(i % 2 ? b : a, {});
    EXPECT_EQ(device.playCount(), NullAudioDevice::kRecordCapacity + 3);
    // Holds only while the capacity is even, since the last index is capacity + 2.
    EXPECT_EQ(device.LastPlay(0).clipName, "a"); // the last index was even
    // The oldest play still kept has index (capacity + 2) - (capacity - 1) = 3, which is odd;
    // plays 0 to 2 have been dropped.
    EXPECT_EQ(device.LastPlay(NullAudioDevice::kRecordCapacity - 1).clipName, "b");
}

TEST(NullAudioDevice, LoopingVoicePlaysOnUntilStopped) {
    NullAudioDevice device;
    const VoiceId voice = device.Play(Clip("loop", 0.1f), {.loop = true});
    // Ten times the clip's length, so a voice that did not loop would have ended.
    device.Update(1.0f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
}

} // namespace
} // namespace sf
