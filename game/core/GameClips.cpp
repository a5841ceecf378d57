#include "game/core/GameClips.h"

#include "engine/audio/ClipSynth.h"

namespace sf::game {
namespace {

// The family: bright sine and triangle bodies with a filtered square or a breath of noise for the
// edge, pitched in C major. Register, length and loudness follow the role: taps and ticks are the
// highest and shortest, pickups bright and short, gates two-note chimes, losses fall, progress
// climbs, the level's outcome is a phrase. Every body lies above 300 Hz so a phone speaker plays it.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kA5 = 880.0f, kB5 = 987.77f, kC6 = 1046.5f,
                kDs5 = 622.25f, kE6 = 1318.51f, kG6 = 1567.98f, kC7 = 2093.0f;

Envelope Pluck(float decay, float release = 0.02f) {
    return {.attack = 0.002f, .decay = decay, .sustain = 0.0f, .release = release};
}

// A short blip that bends: the body of every pop.
SynthVoice Blip(float fromHz, float toHz, float length, float delay = 0.0f) {
    return {.startHz = fromHz, .endHz = toHz, .delay = delay, .length = length, .envelope = Pluck(length)};
}

// A burst of noise: its frequency is how often the noise is re-drawn, so it sets the brightness.
SynthVoice Breath(float fromHz, float toHz, float length, float gain, float delay = 0.0f, float lowPassHz = 0.0f) {
    return {.wave = Waveform::Noise, .startHz = fromHz, .endHz = toHz, .delay = delay, .length = length,
            .envelope = Pluck(length, 0.01f), .gain = gain, .lowPassHz = lowPassHz};
}

// One struck note of a small bell: a sine, an inharmonic partial for the metal, a filtered square
// for the strike.
void AddBell(std::vector<SynthVoice>& voices, float hz, float delay, float ring = 0.35f, float gain = 1.0f) {
    const Envelope rings{.attack = 0.002f, .decay = ring, .sustain = 0.0f, .release = 0.08f};
    voices.push_back({.startHz = hz, .endHz = hz, .delay = delay, .length = ring, .envelope = rings, .gain = gain});
    voices.push_back({.startHz = hz * 2.76f, .endHz = hz * 2.76f, .delay = delay, .length = ring * 0.6f,
                      .envelope = rings, .gain = 0.3f * gain});
    voices.push_back({.wave = Waveform::Square, .startHz = hz, .endHz = hz, .delay = delay, .length = 0.06f,
                      .envelope = Pluck(0.06f), .gain = 0.25f * gain, .lowPassHz = 4000.0f});
}

// A held note of the level's outcome: triangle body and a soft square an octave up.
void AddPhraseNote(std::vector<SynthVoice>& voices, float hz, float delay, float length, float toHz = 0.0f) {
    const Envelope held{.attack = 0.005f, .decay = 0.12f, .sustain = 0.55f, .release = 0.12f};
    const float end = toHz > 0.0f ? toHz : hz;
    voices.push_back({.wave = Waveform::Triangle, .startHz = hz, .endHz = end, .delay = delay, .length = length,
                      .envelope = held});
    voices.push_back({.wave = Waveform::Square, .startHz = hz * 2.0f, .endHz = end * 2.0f, .delay = delay,
                      .length = length, .envelope = held, .gain = 0.18f, .lowPassHz = 3500.0f});
}

void AddSpecifiedClips(std::vector<ClipRecipe>& recipes) {
    recipes.push_back({.name = "Pop",
                       .voices = {Blip(420.0f, 1100.0f, 0.06f),
                                  {.wave = Waveform::Triangle, .startHz = 840.0f, .endHz = 2200.0f,
                                   .length = 0.04f, .envelope = {.decay = 0.04f}, .gain = 0.25f}}});

    // The shot, and at other pitches the coin's tick (x2.2) and the obstacle's knock (x0.25): a
    // falling crack over bright noise, gone within 35 ms so twenty shots a second stay apart. Its
    // body sits high enough that even a quarter of its pitch stays above 300 Hz.
    recipes.push_back({.name = "Pop_2",
                       .voices = {Blip(3000.0f, 1300.0f, 0.028f),
                                  Breath(14000.0f, 6000.0f, 0.02f, 0.55f, 0.0f, 9000.0f),
                                  {.wave = Waveform::Triangle, .startHz = 1600.0f, .endHz = 1250.0f,
                                   .length = 0.03f, .envelope = Pluck(0.03f, 0.005f), .gain = 0.4f}},
                       .peak = 0.75f});

    // High and glassy, with a little edge.
    recipes.push_back({.name = "Pop_3",
                       .voices = {Blip(900.0f, 1800.0f, 0.05f),
                                  {.wave = Waveform::Square, .startHz = 900.0f, .endHz = 1800.0f,
                                   .length = 0.04f, .envelope = {.decay = 0.04f}, .gain = 0.12f,
                                   .lowPassHz = 5000.0f}}});

    // A double bubble: two quick blips, the second higher.
    recipes.push_back(
        {.name = "Pop_5", .voices = {Blip(560.0f, 950.0f, 0.045f), Blip(760.0f, 1400.0f, 0.05f, 0.06f)}});

    // A rising sweep under a climbing sparkle of high notes and a breath of shimmer.
    recipes.push_back(
        {.name = "SkinBoxOpen",
         .voices = {{.wave = Waveform::Triangle, .startHz = 300.0f, .endHz = 1200.0f, .length = 0.4f,
                     .envelope = {.attack = 0.04f, .decay = 0.3f, .sustain = 0.4f, .release = 0.15f},
                     .gain = 0.5f, .lowPassHz = 6000.0f},
                    {.startHz = kG5, .endHz = kG5, .delay = 0.05f, .length = 0.42f,
                     .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.55f, .release = 0.12f},
                     .gain = 0.4f, .arpeggio = {0.0f, 4.0f, 7.0f, 12.0f, 16.0f, 19.0f}, .arpeggioStep = 0.07f},
                    {.wave = Waveform::Noise, .startHz = 9000.0f, .endHz = 9000.0f, .delay = 0.05f,
                     .length = 0.35f, .envelope = {.attack = 0.1f, .decay = 0.25f, .sustain = 0.0f, .release = 0.1f},
                     .gain = 0.1f, .lowPassHz = 7000.0f}}});

    // Two bell strikes a fourth apart.
    ClipRecipe coins{.name = "Coins (3)"};
    AddBell(coins.voices, kB5, 0.0f);
    AddBell(coins.voices, kE6, 0.075f);
    recipes.push_back(coins);

    // A major arpeggio climbing two octaves, a filtered square over a triangle an octave down.
    const std::vector<float> powerup = {0.0f, 4.0f, 7.0f, 12.0f, 16.0f};
    const Envelope held{.attack = 0.004f, .decay = 0.08f, .sustain = 0.7f, .release = 0.15f};
    recipes.push_back({.name = "Special & Powerup (21)",
                       .voices = {{.wave = Waveform::Square, .startHz = kC5, .endHz = kC5 * 1.03f, .length = 0.38f,
                                   .envelope = held, .gain = 0.45f, .arpeggio = powerup, .arpeggioStep = 0.07f,
                                   .lowPassHz = 3500.0f},
                                  {.wave = Waveform::Triangle, .startHz = kC5 / 2.0f, .endHz = kC5 * 1.03f / 2.0f,
                                   .length = 0.38f, .envelope = held, .gain = 0.6f, .arpeggio = powerup,
                                   .arpeggioStep = 0.07f}}});
}

void AddEventClips(std::vector<ClipRecipe>& recipes) {
    // A coin: one high bell strike, short enough to roll when many come at once.
    ClipRecipe coin{.name = "Coin", .peak = 0.7f};
    AddBell(coin.voices, kC7, 0.0f, 0.09f);
    recipes.push_back(coin);

    // Stickmen lost: a falling "bonk" a fifth down, square-edged so it cuts through, with a crunch.
    recipes.push_back({.name = "Lost",
                       .voices = {{.wave = Waveform::Square, .startHz = kA5, .endHz = kDs5 * 0.75f, .length = 0.18f,
                                   .envelope = Pluck(0.18f, 0.04f), .gain = 0.5f, .lowPassHz = 2600.0f},
                                  {.wave = Waveform::Triangle, .startHz = kE5, .endHz = kE5 * 0.66f, .length = 0.2f,
                                   .envelope = Pluck(0.2f, 0.04f)},
                                  Breath(4500.0f, 2500.0f, 0.05f, 0.35f)}});

    // A good gate: a quick rising major third, bell-bright.
    ClipRecipe gatePlus{.name = "GatePlus"};
    AddBell(gatePlus.voices, kC6, 0.0f, 0.12f, 0.8f);
    AddBell(gatePlus.voices, kE6, 0.07f, 0.2f);
    recipes.push_back(gatePlus);

    // A bad gate: a buzzy falling tritone.
    recipes.push_back({.name = "GateMinus",
                       .voices = {{.wave = Waveform::Square, .startHz = kA5, .endHz = kA5, .length = 0.07f,
                                   .envelope = Pluck(0.08f), .gain = 0.6f, .lowPassHz = 3000.0f},
                                  {.wave = Waveform::Square, .startHz = kDs5, .endHz = kDs5 * 0.85f, .delay = 0.08f,
                                   .length = 0.14f, .envelope = Pluck(0.16f, 0.04f), .gain = 0.6f, .lowPassHz = 3000.0f},
                                  {.wave = Waveform::Triangle, .startHz = kDs5, .endHz = kDs5 * 0.85f, .delay = 0.08f,
                                   .length = 0.14f, .envelope = Pluck(0.16f, 0.04f), .gain = 0.5f}}});

    // The weapon climbs: a quick fanfare up an octave and a fifth, ending on a bright bell.
    ClipRecipe upgrade{.name = "Upgrade"};
    const float upNotes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) AddPhraseNote(upgrade.voices, upNotes[i], 0.055f * static_cast<float>(i), 0.07f);
    AddBell(upgrade.voices, kG6, 0.22f, 0.3f, 0.7f);
    recipes.push_back(upgrade);

    // A block breaks: a knock and a shower of crunchy bits.
    recipes.push_back({.name = "Break",
                       .voices = {{.wave = Waveform::Triangle, .startHz = 1100.0f, .endHz = 500.0f, .length = 0.06f,
                                   .envelope = Pluck(0.06f)},
                                  Breath(6000.0f, 2200.0f, 0.12f, 0.6f, 0.0f, 6000.0f),
                                  Breath(3000.0f, 1800.0f, 0.05f, 0.35f, 0.07f)},
                       .peak = 0.75f});

    // A stickman thrown at the level's end: a rising whoosh that lands on a pop.
    recipes.push_back({.name = "Throw",
                       .voices = {{.wave = Waveform::Noise, .startHz = 1500.0f, .endHz = 7000.0f, .length = 0.14f,
                                   .envelope = {.attack = 0.06f, .decay = 0.08f, .sustain = 0.0f, .release = 0.02f},
                                   .gain = 0.5f, .lowPassHz = 5000.0f},
                                  Blip(700.0f, 1500.0f, 0.05f, 0.12f)},
                       .peak = 0.7f});

    // The level won: a bright major phrase up to the octave, then a held chord.
    ClipRecipe win{.name = "Win"};
    const float winNotes[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i) AddPhraseNote(win.voices, winNotes[i], 0.12f * static_cast<float>(i), 0.1f);
    for (float hz : {kC6, kE6, kG6 / 2.0f}) AddPhraseNote(win.voices, hz, 0.36f, 0.55f);
    AddBell(win.voices, kC7, 0.36f, 0.5f, 0.5f);
    recipes.push_back(win);

    // The level lost: three falling notes, the last one sagging.
    ClipRecipe lose{.name = "Lose"};
    AddPhraseNote(lose.voices, kG5, 0.0f, 0.16f);
    AddPhraseNote(lose.voices, kDs5, 0.2f, 0.16f);
    AddPhraseNote(lose.voices, kC5, 0.4f, 0.5f, kC5 * 0.94f);
    recipes.push_back(lose);

    // A button tap: the shortest, highest click of the family.
    recipes.push_back({.name = "Tap",
                       .voices = {Blip(1900.0f, 2600.0f, 0.025f), Breath(12000.0f, 12000.0f, 0.008f, 0.3f)},
                       .peak = 0.6f});

    // A countdown tick: a wood block.
    recipes.push_back({.name = "Tick",
                       .voices = {{.startHz = 1750.0f, .endHz = 1650.0f, .length = 0.04f, .envelope = Pluck(0.04f)},
                                  {.wave = Waveform::Triangle, .startHz = 2900.0f, .endHz = 2900.0f, .length = 0.015f,
                                   .envelope = Pluck(0.015f, 0.005f), .gain = 0.4f}},
                       .peak = 0.65f});
}

struct ClipNote {
    const char* clip;
    const char* note;
};

constexpr ClipNote kNotes[] = {
    {"Pop", "a blip bending up, the payment's step; its pitch climbs as the price is paid"},
    {"Pop_2", "a falling crack over bright noise, 35 ms: the shot stays a train at twenty a second; x2.2 it is "
              "the coin's tick, x0.25 the obstacle's knock, still above 300 Hz"},
    {"Pop_3", "high and glassy: a stickman joins"},
    {"Pop_5", "a double bubble: the laser's shot"},
    {"SkinBoxOpen", "a rising sweep under a climbing sparkle: a reward unwrapped"},
    {"Coins (3)", "two bell strikes a fourth apart: money from the safe"},
    {"Special & Powerup (21)", "a major arpeggio over two octaves: a multiplier or course segment counts"},
    {"Coin", "one high bell strike, short so many roll: a coin picked up or reaching the counter"},
    {"Lost", "a square-edged bonk falling a fifth, with a crunch: stickmen lost, heard over the music"},
    {"GatePlus", "a rising major third of bells: a good gate"},
    {"GateMinus", "a buzzy falling tritone: a bad gate"},
    {"Upgrade", "a quick fanfare up to a bell: the weapon climbs"},
    {"Break", "a knock and a shower of crunchy noise: a block breaks"},
    {"Throw", "a rising whoosh landing on a pop: a stickman thrown at the level's end"},
    {"Win", "a major phrase up to a held chord and bell: the level won"},
    {"Lose", "three falling notes, the last sagging: the level lost"},
    {"Tap", "the shortest, highest click of the family: a button"},
    {"Tick", "a wood block; higher on the last second: the revive countdown"},
};

std::vector<ClipRecipe> Build() {
    std::vector<ClipRecipe> recipes;
    AddSpecifiedClips(recipes);
    AddEventClips(recipes);
    for (ClipRecipe& r : recipes)
        for (const ClipNote& n : kNotes)
            if (r.name == n.clip) r.note = n.note;
    return recipes;
}

} // namespace

const std::vector<ClipRecipe>& GameClips::Recipes() {
    static const std::vector<ClipRecipe> recipes = Build();
    return recipes;
}

const std::vector<AudioClip>& GameClips::Clips() {
    static const std::vector<AudioClip> clips = ClipSynth::RenderAll(Recipes());
    return clips;
}

} // namespace sf::game
