#pragma once
// How to make a clip out of a few synthesised voices. Recipes are plain data; ClipSynth renders them.

#include <string>
#include <vector>

namespace sf {

enum class Waveform { Sine, Square, Triangle, Saw, Noise }; // noise is re-drawn at the voice's frequency

// Attack to full level, decay to the sustain level, held until note off, then release to silence.
struct Envelope {
    float attack = 0.002f; // seconds, >= 0.001 (shorter clicks)
    float decay = 0.08f;   // seconds
    float sustain = 0.0f;  // level 0..1
    float release = 0.03f; // seconds after note off, >= 0.005
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f, endHz = 440.0f; // swept exponentially from note on to note off
    float delay = 0.0f;                     // seconds from the start of the clip to note on
    float length = 0.1f;                    // seconds from note on to note off
    Envelope envelope{};
    float gain = 1.0f;                      // relative level in the mix
    std::vector<float> arpeggio{};          // semitones above the sweep, stepped through in turn; empty: none
    float arpeggioStep = 0.06f;             // seconds per arpeggio note
    float lowPassHz = 0.0f;                 // one-pole cutoff; 0 leaves the voice as it is
};

struct ClipRecipe {
    std::string name{};
    std::vector<SynthVoice> voices{};
    float peak = 0.8f; // the mix is scaled so its loudest sample has this level, < 1
    std::string note{}; // what the sound answers and why it sounds so (the clip sheet prints it)
};

} // namespace sf
