/*
 * Turns recipes of synthetic voices into sample buffers. Render sizes one mono mix from
 * LengthSeconds, lets RenderVoice add each voice to it at its delay, then scales the sum so its
 * loudest sample meets the recipe's peak. For each sample a voice takes its pitch from Frequency,
 * its wave from its own Oscillator, a low-pass step, and its loudness from Level. Voice gains
 * therefore set only the balance between voices, not the final loudness.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sf {
namespace {

constexpr float kMinAttack = 0.001f, kMinRelease = 0.005f; // shorter edges click
constexpr float kMinHz = 1.0f;

// The floor also keeps the divisor in HeldLevel above zero.
float Attack(const Envelope& e) { return std::max(e.attack, kMinAttack); }
float Release(const Envelope& e) { return std::max(e.release, kMinRelease); }

// Level before note off: attack, then a curved decay to the sustain level.
float HeldLevel(const Envelope& e, float t) {
    const float attack = Attack(e);
    if (t < attack) return t / attack;
    if (e.decay <= 0.0f) return e.sustain;
    // With attack 0.01, decay 0.1 and sustain 0.5, t = 0.06 gives x = 0.5 and a level of 0.5 + 0.5
    // * 0.25 = 0.625.
    const float x = std::min((t - attack) / e.decay, 1.0f);
    return e.sustain + (1.0f - e.sustain) * (1.0f - x) * (1.0f - x);
}

float Level(const SynthVoice& v, float t) {
    if (t <= v.length) return HeldLevel(v.envelope, t);
    const float x = std::min((t - v.length) / Release(v.envelope), 1.0f);
    // The release falls from the level reached at note off, so a note that ends during its attack
    // does not jump.
    return HeldLevel(v.envelope, v.length) * (1.0f - x) * (1.0f - x);
}

float Frequency(const SynthVoice& v, float t) {
    const float start = std::max(v.startHz, kMinHz), end = std::max(v.endHz, kMinHz);
    const float progress = v.length > 0.0f ? std::clamp(t / v.length, 0.0f, 1.0f) : 1.0f;
    // Equal times give equal ratios: 440 to 880 Hz passes 622 Hz halfway. The kMinHz floors keep
    // the ratio defined, and the release rings on at the end pitch.
    float hz = start * std::pow(end / start, progress);
    if (!v.arpeggio.empty()) {
        const auto step = v.arpeggioStep > 0.0f ? static_cast<std::size_t>(t / v.arpeggioStep) : 0;
        // Entries are semitones. With a step of 0.05 s, t = 0.12 picks entry 2; past the list the
        // last entry holds, and a step of 0 stays on the first.
        hz *= std::exp2(v.arpeggio[std::min(step, v.arpeggio.size() - 1)] / 12.0f);
    }
    return hz;
}

// Softens the step of a square or saw wave around a wrap, against aliasing.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Oscillator {
public:
    // Xorshift never leaves a state of 0, so the low bit is forced on.
    Oscillator(Waveform waveform, std::uint32_t seed) : wave(waveform), noiseState(seed | 1u) {}

    float Next(float hz, float sampleRate) {
        // At most half a cycle per sample, so one subtraction at the wrap brings the phase back
        // into 0..1.
        const float dt = std::min(hz / sampleRate, 0.5f);
        const float t = phase;
        float value = 0.0f;
        switch (wave) {
        case Waveform::Sine: value = std::sin(2.0f * std::numbers::pi_v<float> * t); break;
        case Waveform::Square:
            value = (t < 0.5f ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(std::fmod(t + 0.5f, 1.0f), dt);
            break;
        case Waveform::Triangle: value = 4.0f * std::abs(t - 0.5f) - 1.0f; break;
        case Waveform::Saw: value = 2.0f * t - 1.0f - PolyBlep(t, dt); break;
        case Waveform::Noise: value = noise; break;
        }
        phase += dt;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            // Noise changes once per cycle, so hz sets how coarse it sounds; the first cycle is 0.
            noise = NextNoise();
        }
        return value;
    }

private:
    float NextNoise() {
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
    }

    Waveform wave;
    float phase = 0.0f;
    std::uint32_t noiseState;
    float noise = 0.0f;
};

void RenderVoice(const SynthVoice& v, std::uint32_t seed, int sampleRate, std::vector<float>& mix) {
    const float rate = static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(std::lround(std::max(v.delay, 0.0f) * rate));
    const float total = std::max(v.length, 0.0f) + Release(v.envelope);
    const auto count = static_cast<std::size_t>(std::lround(total * rate));
    const float k =
        v.lowPassHz > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * v.lowPassHz / rate) : 1.0f;
    Oscillator osc(v.wave, seed);
    float filtered = 0.0f;
    // Start and count are rounded apart and can overrun the mix: 1.5 and 2.5 samples round to 2 +
    // 3 = 5, their sum to 4.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        filtered += k * (osc.Next(Frequency(v, t), rate) - filtered);
        mix[first + i] += v.gain * Level(v, t) * filtered;
    }
}

} // namespace

float ClipSynth::LengthSeconds(const ClipRecipe& recipe) {
    float end = 0.0f;
    for (const SynthVoice& v : recipe.voices)
        end = std::max(end, std::max(v.delay, 0.0f) + std::max(v.length, 0.0f) + Release(v.envelope));
    return end;
}

AudioClip ClipSynth::Render(const ClipRecipe& recipe, int sampleRate) {
    std::vector<float> mix(
        static_cast<std::size_t>(std::lround(LengthSeconds(recipe) * static_cast<float>(sampleRate))));
    std::uint32_t seed = 0x9e3779b9u;
    for (const SynthVoice& v : recipe.voices) RenderVoice(v, seed += 0x6d2b79f5u, sampleRate, mix);
    float loudest = 0.0f;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale to, and dividing by 0 would spoil the samples.
    if (loudest <= 0.0f) return AudioClip{};
    const float scale = std::clamp(recipe.peak, 0.01f, 0.99f) / loudest;
    for (float& s : mix) s *= scale;
    return AudioClip(recipe.name, std::move(mix), sampleRate);
}

std::vector<AudioClip> ClipSynth::RenderAll(std::span<const ClipRecipe> recipes, int sampleRate) {
    std::vector<AudioClip> clips;
    clips.reserve(recipes.size());
    // A silent recipe still adds its empty clip, so results keep the recipes' indices.
    for (const ClipRecipe& recipe : recipes) clips.push_back(Render(recipe, sampleRate));
    return clips;
}

} // namespace sf
