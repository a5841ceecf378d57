#include "game/core/GameClips.h"

#include "engine/audio/ClipSynth.h"

namespace sf::game {
namespace {

// Equal-tempered pitches used below.
constexpr float kC5 = 523.25f, kG5 = 783.99f, kB5 = 987.77f, kE6 = 1318.51f;

// A short blip that bends upward: the body of every pop.
SynthVoice Blip(float fromHz, float toHz, float length, float delay = 0.0f) {
    return {.wave = Waveform::Sine,
            .startHz = fromHz,
            .endHz = toHz,
            .delay = delay,
            .length = length,
            .envelope = {.attack = 0.002f, .decay = length, .sustain = 0.0f, .release = 0.02f}};
}

// One struck note of a small bell: a sine, an inharmonic partial for the metal, a filtered square
// for the strike.
void AddBell(std::vector<SynthVoice>& voices, float hz, float delay) {
    const Envelope ring{.attack = 0.002f, .decay = 0.35f, .sustain = 0.0f, .release = 0.08f};
    const Envelope strike{.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.02f};
    voices.push_back({.startHz = hz, .endHz = hz, .delay = delay, .length = 0.35f, .envelope = ring});
    voices.push_back({.startHz = hz * 2.76f, .endHz = hz * 2.76f, .delay = delay, .length = 0.2f,
                      .envelope = ring, .gain = 0.3f});
    voices.push_back({.wave = Waveform::Square, .startHz = hz, .endHz = hz, .delay = delay, .length = 0.06f,
                      .envelope = strike, .gain = 0.25f, .lowPassHz = 4000.0f});
}

std::vector<ClipRecipe> Build() {
    std::vector<ClipRecipe> recipes;

    recipes.push_back({.name = "Pop",
                       .voices = {Blip(420.0f, 1100.0f, 0.06f),
                                  {.wave = Waveform::Triangle, .startHz = 840.0f, .endHz = 2200.0f,
                                   .length = 0.04f, .envelope = {.decay = 0.04f}, .gain = 0.25f}}});

    // Lower and rounder; the game often plays it slowed down.
    recipes.push_back({.name = "Pop_2",
                       .voices = {Blip(240.0f, 620.0f, 0.09f),
                                  {.startHz = 480.0f, .endHz = 1240.0f, .length = 0.05f,
                                   .envelope = {.decay = 0.05f}, .gain = 0.2f, .lowPassHz = 3000.0f}}});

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
         .voices = {{.wave = Waveform::Triangle,
                     .startHz = 300.0f,
                     .endHz = 1200.0f,
                     .length = 0.4f,
                     .envelope = {.attack = 0.04f, .decay = 0.3f, .sustain = 0.4f, .release = 0.15f},
                     .gain = 0.5f,
                     .lowPassHz = 6000.0f},
                    {.startHz = kG5,
                     .endHz = kG5,
                     .delay = 0.05f,
                     .length = 0.42f,
                     .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.55f, .release = 0.12f},
                     .gain = 0.4f,
                     .arpeggio = {0.0f, 4.0f, 7.0f, 12.0f, 16.0f, 19.0f},
                     .arpeggioStep = 0.07f},
                    {.wave = Waveform::Noise,
                     .startHz = 9000.0f,
                     .endHz = 9000.0f,
                     .delay = 0.05f,
                     .length = 0.35f,
                     .envelope = {.attack = 0.1f, .decay = 0.25f, .sustain = 0.0f, .release = 0.1f},
                     .gain = 0.1f,
                     .lowPassHz = 7000.0f}}});

    // Two bell strikes a fourth apart.
    ClipRecipe coins{.name = "Coins (3)"};
    AddBell(coins.voices, kB5, 0.0f);
    AddBell(coins.voices, kE6, 0.075f);
    recipes.push_back(coins);

    // A major arpeggio climbing two octaves, a filtered square over a triangle an octave down.
    const std::vector<float> powerup = {0.0f, 4.0f, 7.0f, 12.0f, 16.0f};
    const Envelope held{.attack = 0.004f, .decay = 0.08f, .sustain = 0.7f, .release = 0.15f};
    recipes.push_back({.name = "Special & Powerup (21)",
                       .voices = {{.wave = Waveform::Square,
                                   .startHz = kC5,
                                   .endHz = kC5 * 1.03f,
                                   .length = 0.38f,
                                   .envelope = held,
                                   .gain = 0.45f,
                                   .arpeggio = powerup,
                                   .arpeggioStep = 0.07f,
                                   .lowPassHz = 3500.0f},
                                  {.wave = Waveform::Triangle,
                                   .startHz = kC5 / 2.0f,
                                   .endHz = kC5 * 1.03f / 2.0f,
                                   .length = 0.38f,
                                   .envelope = held,
                                   .gain = 0.6f,
                                   .arpeggio = powerup,
                                   .arpeggioStep = 0.07f}}});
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
