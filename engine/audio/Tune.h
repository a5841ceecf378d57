#pragma once
// A piece of music as plain data: tracks of notes, each track played by one synthesised
// instrument. MusicSynth renders it into a clip that loops without a seam.

#include <string>
#include <vector>

#include "engine/audio/ClipRecipe.h"

namespace sf {

struct Note {
    float beat = 0.0f;     // start, in beats from the top of the loop, >= 0
    float beats = 0.5f;    // held length in beats, > 0
    int key = 69;          // MIDI key number: 69 is A4 (440 Hz), 60 middle C
    float velocity = 1.0f; // relative level 0..1
};

struct TuneTrack {
    // The sound of every note: its frequencies, delay and length are set per note. The sweep goes
    // from the note's key to `sweepSemitones` above it (negative: below) over the note.
    SynthVoice instrument{};
    float sweepSemitones = 0.0f;
    std::vector<Note> notes{};
};

struct Tune {
    std::string name{};
    float bpm = 120.0f;     // beats per minute, > 0
    int beatsPerLoop = 16;  // the loop's length; notes ringing past it wrap to its start
    std::vector<TuneTrack> tracks{};
    float peak = 0.7f;      // loudest sample of the rendered loop, < 1
};

} // namespace sf
