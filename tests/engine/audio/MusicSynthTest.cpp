/*
 * Renders one-note tunes and checks loop length, peak, pitch and timing on the samples. At 120
 * beats a minute a beat lasts half a second, or 22,050 samples.
 */
#include "engine/audio/MusicSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundAnalysis.h"

namespace sf {
namespace {

Tune OneNote(float beat, float beats, int key = 69) {
    return {.name = "one",
            .bpm = 120.0f,
            .beatsPerLoop = 4,
            .tracks = {{.instrument = {.envelope = {.decay = 0.0f, .sustain = 1.0f, .release = 0.05f}},
                        .notes = {{.beat = beat, .beats = beats, .key = key}}}},
            .peak = 0.5f};
}

TEST(MusicSynth, TheLoopLastsItsBeatsAndPeaksWhereAsked) {
    const AudioClip clip = MusicSynth::Render(OneNote(0.0f, 1.0f));
    EXPECT_EQ(clip.samples().size(), 88200u); // four beats at 120 a minute
    EXPECT_NEAR(SoundAnalysis::Peak(clip.samples()), 0.5f, 1e-4f);
}

TEST(MusicSynth, NotesSoundAtTheirBeatAndKey) {
    const AudioClip clip = MusicSynth::Render(OneNote(2.0f, 1.0f, 81)); // A5 on the third beat
    const auto s = clip.samples();
    // The third beat starts at one second, so the first 44,100 samples must stay silent.
    EXPECT_LT(SoundAnalysis::Peak(s.subspan(0, 44100)), 1e-4f);
    // Starts 50 ms into the note and ends before its half second is over.
    EXPECT_NEAR(SoundAnalysis::MainFrequency(s.subspan(44100 + 2205, 17640), 44100), 880.0f, 25.0f);
}

TEST(MusicSynth, ANoteRingingPastTheEndWrapsToTheStartSoTheLoopHasNoSeam) {
    const AudioClip clip = MusicSynth::Render(OneNote(3.5f, 1.0f)); // half of it past the loop
    const auto s = clip.samples();
    EXPECT_EQ(s.size(), 88200u);
    // The note starts at 1.75 s and lasts 0.5 s, so its last quarter second, 11,025 samples, lands
    // at the start.
    EXPECT_GT(SoundAnalysis::Peak(s.subspan(0, 11025)), 0.2f);
    EXPECT_GT(SoundAnalysis::Peak(s.subspan(s.size() - 2205)), 0.2f);
}

TEST(MusicSynth, KeysFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(MusicSynth::KeyHz(69), 440.0f);
    // Nine semitones below 440 Hz: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(MusicSynth::KeyHz(60), 261.63f, 0.01f);
    EXPECT_NEAR(MusicSynth::KeyHz(81), 880.0f, 0.01f);
}

} // namespace
} // namespace sf
