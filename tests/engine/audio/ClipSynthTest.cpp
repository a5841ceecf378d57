/*
 * Renders small recipes and measures the samples instead of comparing them with stored audio.
 * Level is measured by root mean square, pitch by counting zero crossings and brightness by the
 * change between neighbouring samples. Windows are cut from the clip at 44,100 samples a second,
 * so a tenth of a second is 4,410 samples. Where pitch is measured, the envelopes have no decay
 * and full sustain, which keeps the level steady.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>


namespace sf {
namespace {

float Rms(std::span<const float> s) {
    // Summed in double, so that many small squares do not get lost to float rounding.
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    // An empty window counts as silence, which also avoids dividing by zero.
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Frequency from the rising zero crossings of a window.
float Hz(std::span<const float> s, int rate) {
    int crossings = 0;
    // A periodic wave that crosses zero upwards once a period adds one per period. In a window of
    // 4,410 samples one crossing is worth 10 Hz, so tolerances need to be wider than that. The
    // window must not be empty, as its size is the divisor below.
    for (std::size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(s.size());
}

TEST(ClipSynth, SweepsFromStartToEndFrequency) {
    const ClipRecipe recipe{.name = "sweep",
                            .voices = {{.startHz = 200.0f, .endHz = 800.0f, .length = 1.0f,
                                        .envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f}}}};
    const AudioClip clip = ClipSynth::Render(recipe);
    // A view into the clip's samples, so the clip has to stay alive while it is used.
    const auto s = clip.samples();
    // Exponential: a tenth of a second at each end, and the geometric middle at half time.
    EXPECT_NEAR(Hz(s.subspan(0, 4410), 44100), 215.0f, 15.0f);
    // The window is centred on half a second, where 200 * 4^0.5 = 400 Hz. A linear sweep would be
    // at 500 Hz there.
    EXPECT_NEAR(Hz(s.subspan(22050 - 2205, 4410), 44100), 400.0f, 15.0f);
    // Centred on 0.95 s, where 200 * 4^0.95 is about 746 Hz.
    EXPECT_NEAR(Hz(s.subspan(44100 - 4410, 4410), 44100), 745.0f, 20.0f);
}

TEST(ClipSynth, ArpeggioStepsThroughItsNotesAndHoldsTheLast) {
    const ClipRecipe recipe{.name = "arp",
                            .voices = {{.startHz = 220.0f, .endHz = 220.0f, .length = 0.6f,
                                        .envelope = {.decay = 0.0f, .sustain = 1.0f},
                                        .arpeggio = {0.0f, 12.0f}, .arpeggioStep = 0.2f}}};
    const AudioClip clip = ClipSynth::Render(recipe);
    const auto s = clip.samples();
    EXPECT_NEAR(Hz(s.subspan(0, 8820), 44100), 220.0f, 10.0f);
    // Each step lasts 0.2 s, or 8,820 samples, and 12 semitones up doubles 220 Hz to 440 Hz.
    EXPECT_NEAR(Hz(s.subspan(8820, 8820), 44100), 440.0f, 10.0f);
    // The list has only two notes, so the third window shows that the last one is held and the
    // list does not start over.
    EXPECT_NEAR(Hz(s.subspan(17640, 8820), 44100), 440.0f, 10.0f);
}

TEST(ClipSynth, DelayedVoiceIsSilentUntilItsNoteOn) {
    const ClipRecipe recipe{.name = "late", .voices = {{.delay = 0.1f, .length = 0.05f}}};
    const AudioClip clip = ClipSynth::Render(recipe);
    const auto s = clip.samples();
    // Delay, length and a tail of 0.03 s that the recipe leaves at its default: 0.18 s, or 7,938
    // samples.
    ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround((0.1f + 0.05f + 0.03f) * 44100.0f)));
    // Compared exactly with zero: nothing at all may be written during the 0.1 s delay.
    EXPECT_EQ(Rms(s.subspan(0, 4410)), 0.0f);
    EXPECT_GT(Rms(s.subspan(4410)), 0.1f);
}

TEST(ClipSynth, EveryPeriodicWaveformPlaysItsFrequency) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        const AudioClip clip = ClipSynth::Render(
            {.name = "tone",
             .voices = {{.wave = wave, .startHz = 500.0f, .endHz = 500.0f, .length = 0.2f,
                         .envelope = {.decay = 0.0f, .sustain = 1.0f}}}});
        ASSERT_TRUE(clip.IsValid()) << static_cast<int>(wave);
        // Starts 441 samples, 10 ms, into the clip to step over the attack.
        EXPECT_NEAR(Hz(clip.samples().subspan(441, 4410), 44100), 500.0f, 15.0f) << static_cast<int>(wave);
        EXPECT_GT(Rms(clip.samples()), 0.3f) << static_cast<int>(wave);
    }
}

TEST(ClipSynth, LowPassTakesTheHighsOutOfNoise) {
    // Sample-to-sample change measures the highs; both clips are normalised to the same peak.
    auto roughness = [](std::span<const float> s) {
        double sum = 0;
        for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
        return sum / static_cast<double>(s.size());
    };
    SynthVoice noise{.wave = Waveform::Noise, .startHz = 44100.0f, .endHz = 44100.0f, .length = 0.2f,
                     .envelope = {.decay = 0.0f, .sustain = 1.0f}};
    // The recipe takes a copy of the voice, so setting the filter afterwards changes only the
    // second clip.
    const AudioClip bright = ClipSynth::Render({.name = "bright", .voices = {noise}});
    noise.lowPassHz = 500.0f;
    const AudioClip dark = ClipSynth::Render({.name = "dark", .voices = {noise}});
    ASSERT_TRUE(bright.IsValid() && dark.IsValid());
    // Rules out a clip that is nearly silent, which would pass the roughness check for the wrong
    // reason.
    EXPECT_GT(Rms(dark.samples()), 0.05f);
    EXPECT_LT(roughness(dark.samples()), roughness(bright.samples()) * 0.25);
}

TEST(ClipSynth, IsDeterministic) {
    const ClipRecipe recipe{.name = "noisy",
                            .voices = {{.wave = Waveform::Noise, .startHz = 3000.0f, .endHz = 3000.0f,
                                        .length = 0.1f, .envelope = {.decay = 0.1f}}}};
    const AudioClip a = ClipSynth::Render(recipe), b = ClipSynth::Render(recipe);
    // Sample for sample: the noise must start from the same state on each render and not carry on
    // from the last one.
    EXPECT_TRUE(std::ranges::equal(a.samples(), b.samples()));
    EXPECT_NE(a.id(), b.id()); // two clips, two buffers
}

// No voices at all and a single voice at zero gain are treated alike. Both give an invalid clip
// that a caller can detect with IsValid.
TEST(ClipSynth, RecipeWithoutSoundGivesAnEmptyClip) {
    EXPECT_FALSE(ClipSynth::Render({.name = "none"}).IsValid());
    EXPECT_FALSE(ClipSynth::Render({.name = "mute", .voices = {{.gain = 0.0f}}}).IsValid());
}

} // namespace
} // namespace sf
