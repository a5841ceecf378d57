#pragma once
// Measures of a mono sound, for the sound tools and the tests that listen: level, silence, where
// its energy lies, and a spectrogram picture.

#include <span>

#include "engine/core/Image.h"

namespace sf {

class SoundAnalysis {
public:
    static constexpr float kSilenceRms = 0.001f;    // -60 dBFS: below it a window counts as silent
    static constexpr float kSilenceWindow = 0.05f;  // seconds per window
    static constexpr float kFullScale = 0.999f;     // a sample this loud has reached the ceiling

    [[nodiscard]] static float Peak(std::span<const float> s) noexcept;
    // Root mean square in dB below full scale over the windows that are not silent; -120 when all are.
    [[nodiscard]] static float LoudnessDb(std::span<const float> s, int sampleRate);
    // Share (0..1) of kSilenceWindow windows whose RMS is under kSilenceRms.
    [[nodiscard]] static float SilentFraction(std::span<const float> s, int sampleRate);
    // The frequency of the strongest bin of the summed spectrum, in Hz.
    [[nodiscard]] static float MainFrequency(std::span<const float> s, int sampleRate);
    // Share (0..1) of the spectrum's energy above `hz`.
    [[nodiscard]] static float EnergyAbove(std::span<const float> s, int sampleRate, float hz);
    // Time left to right, frequency bottom to top up to `maxHz` (linear), level as colour
    // (dark blue -90 dB .. yellow-white 0 dB). RGBA.
    [[nodiscard]] static Image Spectrogram(std::span<const float> s, int sampleRate, int width, int height,
                                           float maxHz = 11025.0f);
};

} // namespace sf
