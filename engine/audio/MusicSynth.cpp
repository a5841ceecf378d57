/*
 * Turns a tune's notes into synth voices, renders them as one long clip through ClipSynth, then
 * wraps that clip onto the length of the loop. The wrap can stack tails on the opening notes, so
 * the result is scaled to the tune's peak a second time.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipSynth.h"

namespace sf {

// Key 69 is 440 Hz and 12 keys make an octave, so key 60 gives about 261.6 Hz.
float MusicSynth::KeyHz(int key) noexcept { return 440.0f * std::exp2(static_cast<float>(key - 69) / 12.0f); }

float MusicSynth::LoopSeconds(const Tune& tune) noexcept {
    return static_cast<float>(std::max(tune.beatsPerLoop, 1)) * 60.0f / std::max(tune.bpm, 1.0f);
}

AudioClip MusicSynth::Render(const Tune& tune, int sampleRate) {
    const float secondsPerBeat = 60.0f / std::max(tune.bpm, 1.0f);
    ClipRecipe recipe{.name = tune.name, .peak = tune.peak};
    for (const TuneTrack& track : tune.tracks) {
        for (const Note& note : track.notes) {
            // A copy per note keeps the track's instrument as it is for the next one.
            SynthVoice v = track.instrument;
            v.startHz = KeyHz(note.key);
            v.endHz = v.startHz * std::exp2(track.sweepSemitones / 12.0f);
            v.delay = note.beat * secondsPerBeat;
            v.length = std::max(note.beats, 0.01f) * secondsPerBeat;
            v.gain *= std::clamp(note.velocity, 0.0f, 1.0f);
            recipe.voices.push_back(std::move(v));
        }
    }
    const AudioClip rendered = ClipSynth::Render(recipe, sampleRate);
    if (!rendered.IsValid()) return rendered;
    const auto loop = static_cast<std::size_t>(std::lround(LoopSeconds(tune) * static_cast<float>(sampleRate)));
    std::vector<float> folded(loop, 0.0f);
    const auto samples = rendered.samples();
    // In a loop of 100000 samples, sample 100500 lands on 500; the modulo also handles tails
    // longer than a whole loop. If the notes end early, the rest stays silent and the clip still
    // lasts the full loop.
    for (std::size_t i = 0; i < samples.size(); ++i) folded[i % loop] += samples[i];
    float loudest = 0.0f;
    for (float s : folded) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return AudioClip{};
    const float scale = std::clamp(tune.peak, 0.01f, 0.99f) / loudest;
    for (float& s : folded) s *= scale;
    return AudioClip(tune.name, std::move(folded), sampleRate);
}

} // namespace sf
