/*
 * Analyses generated sines, whose frequency, level and length are known beforehand, so the
 * expected results follow from arithmetic.
 */
#include "engine/audio/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace sf {
namespace {

std::vector<float> Sine(float hz, float seconds, float level = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100.0f));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = level * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 44100.0f);
    return s;
}

TEST(SoundAnalysis, FindsTheMainFrequencyAndWhereTheEnergyLies) {
    for (const float hz : {120.0f, 1000.0f, 4000.0f}) {
        SCOPED_TRACE(hz);
        const std::vector<float> s = Sine(hz, 0.5f);
        EXPECT_NEAR(SoundAnalysis::MainFrequency(s, 44100), hz, 25.0f);
        // Of the three tones only 120 Hz lies below the 300 Hz limit, so its share above it is
        // close to 0 and the others' close to 1.
        EXPECT_NEAR(SoundAnalysis::EnergyAbove(s, 44100, 300.0f), hz > 300.0f ? 1.0f : 0.0f, 0.02f);
    }
}

TEST(SoundAnalysis, MeasuresLevelOverTheSoundAndSilenceByWindow) {
    std::vector<float> s = Sine(1000.0f, 1.0f);
    s.resize(s.size() * 4, 0.0f); // three quarters silent
    EXPECT_NEAR(SoundAnalysis::Peak(s), 0.5f, 1e-4f);
    EXPECT_NEAR(SoundAnalysis::SilentFraction(s, 44100), 0.75f, 0.02f);
    // A sine's root mean square is its level over the square root of 2, here about -9 dB. Counting
    // the silent three quarters would lower it by a further 6 dB.
    EXPECT_NEAR(SoundAnalysis::LoudnessDb(s, 44100), 20.0f * std::log10(0.5f / std::sqrt(2.0f)), 0.2f);
    // Pure silence gives a floor of -120 instead of minus infinity.
    EXPECT_FLOAT_EQ(SoundAnalysis::LoudnessDb(std::vector<float>(4410, 0.0f), 44100), -120.0f);
}

TEST(SoundAnalysis, TheSpectrogramShowsAToneAtItsHeight) {
    const std::vector<float> s = Sine(5512.5f, 0.5f); // half of the 11 kHz range
    const Image image = SoundAnalysis::Spectrogram(s, 44100, 20, 100);
    ASSERT_TRUE(image.IsValid());
    // Starting below zero lets the first row count even when it is black.
    int brightest = 0, best = -1;
    for (int y = 0; y < image.height; ++y)
        if (const int v = image.At(10, y)[0]; v > best) {
            best = v;
            brightest = y;
        }
    // Half of the range on an image 100 rows high is row 50.
    EXPECT_NEAR(brightest, 50, 2);
    EXPECT_LT(image.At(10, 5)[0], best / 2);
}

} // namespace
} // namespace sf
