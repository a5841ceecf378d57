/*
 * Measures mono samples along two paths. Level and silence are judged in the time domain, by RMS
 * over windows of kSilenceWindow seconds. The frequency measures and the picture go through
 * FramePower, which fades and transforms 2048 samples and keeps the power per bin. MainFrequency
 * and EnergyAbove add up half-overlapping frames of the whole sound first, while Spectrogram takes
 * one frame per column. No state is kept between calls.
 */
#include "engine/audio/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace sf {
namespace {

// Must stay a power of two, because Fft relies on it. It also sets the bin width: 44100 / 2048 is
// about 21.5 Hz.
constexpr std::size_t kFftSize = 2048;

// In-place radix-2 transform without scaling: a bit-reversal reorder, then butterflies over blocks
// of 2, 4, 8 and so on up to n.
void Fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // j counts in bit-reversed order by carrying from the top bit down: for n = 8 it goes 4, 2, 6
    // while i goes 1, 2, 3. The test i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Power of each bin (0 .. kFftSize/2) of a Hann-windowed frame starting at `first`; zero past the end.
void FramePower(std::span<const float> s, std::size_t first, std::vector<float>& power) {
    std::vector<std::complex<float>> frame(kFftSize);
    for (std::size_t i = 0; i < kFftSize && first + i < s.size(); ++i) {
        const float hann = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                                  static_cast<float>(kFftSize - 1));
        frame[i] = s[first + i] * hann;
    }
    Fft(frame);
    // For real input the upper half mirrors the lower, so 1025 bins are enough. std::norm is
    // already the squared magnitude.
    power.resize(kFftSize / 2 + 1);
    for (std::size_t b = 0; b < power.size(); ++b) power[b] = std::norm(frame[b]);
}

std::vector<float> SummedPower(std::span<const float> s) {
    std::vector<float> sum(kFftSize / 2 + 1, 0.0f), frame;
    // Half-frame steps let the next frame catch what the Hann window fades out in this one. The
    // max with 1 gives an empty sound one frame of zeros.
    for (std::size_t first = 0; first < std::max<std::size_t>(s.size(), 1); first += kFftSize / 2) {
        FramePower(s, first, frame);
        for (std::size_t b = 0; b < sum.size(); ++b) sum[b] += frame[b];
    }
    return sum;
}

float BinHz(std::size_t bin, int sampleRate) {
    return static_cast<float>(bin) * static_cast<float>(sampleRate) / static_cast<float>(kFftSize);
}

// At least 1, since callers step by this length and would not advance on 0. At 44100 Hz it is 2205
// samples.
std::size_t WindowLength(int sampleRate) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(SoundAnalysis::kSilenceWindow * static_cast<float>(sampleRate)));
}

float WindowRms(std::span<const float> w) {
    double sum = 0.0;
    for (float x : w) sum += static_cast<double>(x) * x;
    return w.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(w.size())));
}

void Paint(std::uint8_t* px, float level) {
    // A heat ramp: dark blue, purple, orange, pale yellow.
    const float t = std::clamp(level, 0.0f, 1.0f);
    // Red is full from t = 0.625, green starts at 0.45, and blue peaks at 0.5 before it falls.
    px[0] = static_cast<std::uint8_t>(255.0f * std::clamp(t * 1.6f, 0.0f, 1.0f));
    px[1] = static_cast<std::uint8_t>(255.0f * std::clamp((t - 0.45f) * 1.8f, 0.0f, 1.0f));
    px[2] = static_cast<std::uint8_t>(255.0f * std::clamp(0.25f + t * 0.9f - std::max(t - 0.5f, 0.0f) * 2.0f, 0.0f, 1.0f));
    px[3] = 255;
}

} // namespace

float SoundAnalysis::Peak(std::span<const float> s) noexcept {
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

float SoundAnalysis::LoudnessDb(std::span<const float> s, int sampleRate) {
    const std::size_t n = WindowLength(sampleRate);
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t first = 0; first < s.size(); first += n) {
        const auto w = s.subspan(first, std::min(n, s.size() - first));
        // Pauses are left out so they do not pull the level down; whatever is counted therefore
        // comes out at about -60 dB or more.
        if (WindowRms(w) < kSilenceRms) continue;
        for (float x : w) sum += static_cast<double>(x) * x;
        counted += w.size();
    }
    if (counted == 0) return -120.0f;
    return 20.0f * std::log10(static_cast<float>(std::sqrt(sum / static_cast<double>(counted))));
}

float SoundAnalysis::SilentFraction(std::span<const float> s, int sampleRate) {
    const std::size_t n = WindowLength(sampleRate);
    std::size_t windows = 0, silent = 0;
    // Each window counts once, even a shorter last one: 0.12 s makes three windows. An empty sound
    // has none and reports 1.
    for (std::size_t first = 0; first < s.size(); first += n, ++windows)
        silent += WindowRms(s.subspan(first, std::min(n, s.size() - first))) < kSilenceRms;
    return windows ? static_cast<float>(silent) / static_cast<float>(windows) : 1.0f;
}

float SoundAnalysis::MainFrequency(std::span<const float> s, int sampleRate) {
    const std::vector<float> power = SummedPower(s);
    // Bin 0 is a constant offset, not a tone, so the search starts at 1. On pure silence the first
    // bin wins the tie and its frequency is returned.
    const auto loudest = std::max_element(power.begin() + 1, power.end());
    return BinHz(static_cast<std::size_t>(loudest - power.begin()), sampleRate);
}

float SoundAnalysis::EnergyAbove(std::span<const float> s, int sampleRate, float hz) {
    const std::vector<float> power = SummedPower(s);
    double total = 0.0, above = 0.0;
    for (std::size_t b = 1; b < power.size(); ++b) {
        total += power[b];
        if (BinHz(b, sampleRate) > hz) above += power[b];
    }
    return total > 0.0 ? static_cast<float>(above / total) : 0.0f;
}

Image SoundAnalysis::Spectrogram(std::span<const float> s, int sampleRate, int width, int height, float maxHz) {
    Image image(width, height);
    std::vector<float> power;
    const std::size_t topBin =
        std::min(kFftSize / 2, static_cast<std::size_t>(maxHz / BinHz(1, sampleRate)));
    for (int x = 0; x < width; ++x) {
        const auto first = static_cast<std::size_t>(static_cast<double>(x) / width * static_cast<double>(s.size()));
        FramePower(s, first, power);
        for (int y = 0; y < height; ++y) {
            // Row 0 is the top, so y is flipped. With 512 bins on 256 rows the bottom row covers
            // bins 0 and 1; with more rows than bins, lo + 1 keeps a row from being empty.
            const std::size_t lo = topBin * static_cast<std::size_t>(height - 1 - y) / static_cast<std::size_t>(height);
            const std::size_t hi = std::max(lo + 1, topBin * static_cast<std::size_t>(height - y) / static_cast<std::size_t>(height));
            float p = 0.0f;
            for (std::size_t b = lo; b < hi && b < power.size(); ++b) p = std::max(p, power[b]);
            // A full-scale sine fills one bin with about (N/4)^2.
            const float db = 10.0f * std::log10(p / (kFftSize * kFftSize / 16.0f) + 1e-12f);
            // Maps -90 dB to 0, -45 to 0.5 and 0 to 1. The 1e-12 above holds silence at -120 dB
            // instead of minus infinity, and Paint clamps it to the darkest colour.
            Paint(image.At(x, y), (db + 90.0f) / 90.0f);
        }
    }
    return image;
}

} // namespace sf
