#include "game/core/GameTunes.h"

#include <array>
#include <future>
#include <map>
#include <span>
#include <string>

#include "engine/audio/MusicSynth.h"

namespace sf::game {
namespace {

// Chords by their three keys, root first.
using Chord = std::array<int, 3>;
constexpr Chord kC{60, 64, 67}, kAm{57, 60, 64}, kF{53, 57, 60}, kG{55, 59, 62};

Envelope Pluck(float decay, float sustain = 0.0f, float release = 0.03f) {
    return {.attack = 0.003f, .decay = decay, .sustain = sustain, .release = release};
}

// Bouncy eighths: root, root, octave, root, then a fifth to lean into the next bar.
TuneTrack Bass(const std::vector<Chord>& bars) {
    TuneTrack t{.instrument = {.wave = Waveform::Square, .envelope = Pluck(0.16f, 0.3f), .gain = 0.55f,
                               .lowPassHz = 1400.0f}};
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const int root = bars[bar][0] - 12; // high enough for a phone speaker; its square edge carries it
        const int pattern[] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int i = 0; i < 8; ++i)
            t.notes.push_back({.beat = 4.0f * static_cast<float>(bar) + 0.5f * static_cast<float>(i), .beats = 0.35f,
                               .key = root + pattern[i], .velocity = i % 2 ? 0.75f : 1.0f});
    }
    return t;
}

// Off-beat chord stabs in the middle register.
TuneTrack Stabs(const std::vector<Chord>& bars) {
    TuneTrack t{.instrument = {.wave = Waveform::Triangle, .envelope = Pluck(0.12f), .gain = 0.28f}};
    for (std::size_t bar = 0; bar < bars.size(); ++bar)
        for (int beat = 0; beat < 4; ++beat)
            for (int key : bars[bar])
                t.notes.push_back({.beat = 4.0f * static_cast<float>(bar) + static_cast<float>(beat) + 0.5f,
                                   .beats = 0.2f, .key = key + 12, .velocity = 0.8f});
    return t;
}

// A hook over the chords: chord tones and passing steps, answered every second bar.
TuneTrack Lead(const std::vector<Chord>& bars) {
    TuneTrack t{.instrument = {.wave = Waveform::Square, .envelope = Pluck(0.18f, 0.35f, 0.06f), .gain = 0.3f,
                               .lowPassHz = 3200.0f}};
    // Steps of each bar: (beat, index into the chord or -1 for the step above its top, held beats).
    struct Step { float beat; int tone; float beats; };
    const Step call[] = {{0.0f, 2, 0.5f}, {0.75f, 1, 0.25f}, {1.0f, 2, 0.5f}, {2.0f, -1, 0.75f}, {3.0f, 0, 0.5f}};
    const Step answer[] = {{0.0f, 0, 0.75f}, {1.0f, 1, 0.5f}, {1.5f, 2, 0.5f}, {2.5f, 1, 1.25f}};
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const Chord& chord = bars[bar];
        const bool calling = bar % 2 == 0;
        const std::span<const Step> steps = calling ? std::span<const Step>(call) : std::span<const Step>(answer);
        for (const Step& s : steps) {
            const int key = s.tone < 0 ? chord[2] + 2 : chord[static_cast<std::size_t>(s.tone)];
            t.notes.push_back({.beat = 4.0f * static_cast<float>(bar) + s.beat, .beats = s.beats, .key = key + 12});
        }
    }
    return t;
}

TuneTrack Hats(int beats) {
    TuneTrack t{.instrument = {.wave = Waveform::Noise, .envelope = Pluck(0.03f, 0.0f, 0.01f), .gain = 0.22f,
                               .lowPassHz = 9000.0f}};
    for (int i = 0; i < beats * 2; ++i)
        t.notes.push_back({.beat = 0.5f * static_cast<float>(i), .beats = 0.05f, .key = 127, .velocity = i % 2 ? 1.0f : 0.55f});
    return t;
}

// A kick on every beat and a noise snare on two and four.
void AddDrums(Tune& tune, int beats) {
    TuneTrack kick{.instrument = {.envelope = Pluck(0.1f), .gain = 0.4f}, .sweepSemitones = -24.0f};
    TuneTrack snare{.instrument = {.wave = Waveform::Noise, .envelope = Pluck(0.1f, 0.0f, 0.02f), .gain = 0.4f,
                                   .lowPassHz = 6000.0f}};
    for (int beat = 0; beat < beats; ++beat) {
        kick.notes.push_back({.beat = static_cast<float>(beat), .beats = 0.12f, .key = 64});
        if (beat % 2) snare.notes.push_back({.beat = static_cast<float>(beat), .beats = 0.1f, .key = 112});
    }
    tune.tracks.push_back(std::move(kick));
    tune.tracks.push_back(std::move(snare));
}

Tune Run() {
    const std::vector<Chord> bars{kC, kAm, kF, kG, kC, kAm, kF, kG};
    Tune tune{.name = GameTunes::kRun, .bpm = 124.0f, .beatsPerLoop = 32, .peak = 0.7f};
    tune.tracks = {Bass(bars), Stabs(bars), Lead(bars), Hats(32)};
    AddDrums(tune, 32);
    return tune;
}

// Calm bells over a soft pulse: the music around the level, not in it.
Tune Lobby() {
    const std::vector<Chord> bars{kC, kF, kAm, kG};
    Tune tune{.name = GameTunes::kLobby, .bpm = 96.0f, .beatsPerLoop = 16, .peak = 0.6f};
    TuneTrack bells{.instrument = {.envelope = Pluck(0.5f, 0.0f, 0.2f), .gain = 0.45f}};
    TuneTrack glint{.instrument = {.wave = Waveform::Triangle, .envelope = Pluck(0.25f, 0.0f, 0.1f), .gain = 0.15f}};
    TuneTrack pulse{.instrument = {.wave = Waveform::Triangle, .envelope = Pluck(0.5f, 0.4f, 0.2f), .gain = 0.4f}};
    const int arpeggio[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const float top = 4.0f * static_cast<float>(bar);
        for (int i = 0; i < 8; ++i) {
            const int key = bars[bar][static_cast<std::size_t>(arpeggio[i])] + 12;
            bells.notes.push_back({.beat = top + 0.5f * static_cast<float>(i), .beats = 0.4f, .key = key,
                                   .velocity = i % 2 ? 0.7f : 1.0f});
            if (i % 4 == 3) glint.notes.push_back({.beat = top + 0.5f * static_cast<float>(i), .beats = 0.2f, .key = key + 24});
        }
        for (int beat = 0; beat < 4; beat += 2)
            pulse.notes.push_back({.beat = top + static_cast<float>(beat), .beats = 1.6f, .key = bars[bar][0]});
    }
    tune.tracks = {std::move(bells), std::move(glint), std::move(pulse), Hats(16)};
    tune.tracks.back().instrument.gain = 0.1f;
    return tune;
}

} // namespace

const std::vector<Tune>& GameTunes::Tunes() {
    static const std::vector<Tune> tunes{Run(), Lobby()};
    return tunes;
}

namespace {

struct RenderedTunes {
    std::map<std::string, AudioClip, std::less<>> clips; // not touched while `rendering` runs
    std::future<void> rendering;
};

RenderedTunes& Rendered() {
    static RenderedTunes rendered;
    return rendered;
}

} // namespace

void GameTunes::Prepare() {
    RenderedTunes& r = Rendered();
    if (r.rendering.valid() || !r.clips.empty()) return;
    // Off the calling thread where there are threads; the browser's page has none, and asking for
    // one there blocks the page for good, so it renders them at first use.
#ifdef __EMSCRIPTEN__
    constexpr std::launch kWhen = std::launch::deferred;
#else
    constexpr std::launch kWhen = std::launch::async;
#endif
    // The rendering works on its own copy: it may still run while the program's statics go.
    r.rendering = std::async(kWhen, [&clips = r.clips, tunes = Tunes()] {
        for (const Tune& tune : tunes) clips.emplace(tune.name, MusicSynth::Render(tune));
    });
}

const AudioClip& GameTunes::Clip(const char* name) {
    RenderedTunes& r = Rendered();
    Prepare();
    if (r.rendering.valid()) r.rendering.get();
    if (const auto found = r.clips.find(name); found != r.clips.end()) return found->second;
    static const AudioClip none;
    return none;
}

} // namespace sf::game
