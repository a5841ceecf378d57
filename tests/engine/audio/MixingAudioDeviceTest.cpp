/*
 * Feeds known clips to a MixingAudioDevice and checks the mix sample by sample. Most mixers run at
 * 1,000 samples a second, so an Update of one millisecond yields one sample and the expected
 * values can be worked out by hand. The mix grows with each Update, and a mixer given a path
 * writes it out on destruction.
 */
#include "engine/audio/MixingAudioDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

namespace sf {
namespace {

// A ramp 0.1, 0.2, ... so each mixed sample says which source sample it came from.
AudioClip Ramp(std::size_t n, int rate = 1000) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = 0.1f * static_cast<float>(i + 1);
    return AudioClip("ramp", std::move(s), rate);
}

TEST(MixingAudioDevice, MixesInTheTimeGivenWithEachVoicesGainAndPitch) {
    struct Case {
        float pitch, gain;
        std::vector<float> expected;
    };
    // At pitch 2 the source is read at samples 0 and 2, and 0.1 and 0.3 at half gain give 0.05 and
    // 0.15. At pitch 0.5 every other value lies midway between two neighbours.
    const Case cases[] = {
        {1.0f, 1.0f, {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}},
        {2.0f, 0.5f, {0.05f, 0.15f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {0.5f, 1.0f, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        MixingAudioDevice mixer({}, 4, 1000);
        const AudioClip clip = Ramp(4);
        const VoiceId v = mixer.Play(clip, {.gain = c.gain, .pitch = c.pitch});
        mixer.Update(0.003f);
        // The second call has to go on where the first stopped, making six samples in all.
        mixer.Update(0.003f);
        ASSERT_EQ(mixer.mix().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(mixer.mix()[i], c.expected[i], 1e-5f) << i;
        // At half speed six samples use up only three of the clip's four, so that voice alone is
        // still playing.
        EXPECT_EQ(mixer.IsPlaying(v), c.pitch < 1.0f);
    }
}

TEST(MixingAudioDevice, VoicesAddUpAndAPausedVoiceHoldsItsPlace) {
    MixingAudioDevice mixer({}, 4, 1000);
    const AudioClip clip = Ramp(4);
    const VoiceId a = mixer.Play(clip, {.gain = 1.0f});
    const VoiceId b = mixer.Play(clip, {.gain = 1.0f});
    mixer.Update(0.001f);
    EXPECT_NEAR(mixer.mix()[0], 0.2f, 1e-5f);
    mixer.SetPaused(b, true);
    mixer.Update(0.002f);
    // Only a is heard here, at its third sample.
    EXPECT_NEAR(mixer.mix()[2], 0.3f, 1e-5f);
    EXPECT_TRUE(mixer.State(b).paused);
    mixer.Stop(a);
    mixer.SetPaused(b, false);
    mixer.Update(0.001f);
    EXPECT_NEAR(mixer.mix()[3], 0.2f, 1e-5f); // b goes on from its second sample
}

TEST(MixingAudioDevice, ALoopWrapsAndFractionsOfASampleAreNotLost) {
    MixingAudioDevice mixer({}, 2, 1000);
    const AudioClip clip = Ramp(2);
    (void)mixer.Play(clip, {.gain = 1.0f, .loop = true});
    // Ten halves make five samples. An Update that rounded its own half away would produce none.
    for (int i = 0; i < 10; ++i) mixer.Update(0.0005f); // half a sample each
    ASSERT_EQ(mixer.mix().size(), 5u);
    // The two-sample loop runs 0.1, 0.2, 0.1, 0.2, 0.1.
    EXPECT_NEAR(mixer.mix()[4], 0.1f, 1e-5f);
}

TEST(MixingAudioDevice, WritesItsMixAsAWaveFileWhenItCloses) {
    const std::string path = testing::TempDir() + "mixing_device_close.wav";
    // A file left by an earlier run could otherwise pass for this one's output.
    std::filesystem::remove(path);
    {
        MixingAudioDevice mixer(path, 2, 1000);
        const AudioClip clip = Ramp(3);
        (void)mixer.Play(clip, {.gain = 1.0f});
        // Four samples: three from the ramp and one of silence after it.
        mixer.Update(0.004f);
    }
    std::string error;
    const WavFile wav = WavFile::Load(path, error);
    ASSERT_TRUE(wav.IsValid()) << error;
    EXPECT_EQ(wav.sampleRate(), 1000);
    ASSERT_EQ(wav.samples().size(), 4u);
    EXPECT_NEAR(wav.samples()[2], 0.3f, 1e-6f);
    std::filesystem::remove(path);
}

} // namespace
} // namespace sf
