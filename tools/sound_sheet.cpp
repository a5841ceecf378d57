// Renders the game's sound so a designer can hear and see it without a speaker: every clip and
// every tune as a WAVE file, a level played by the bot and recorded as the player would hear it,
// spectrogram pictures, and the clip sheet (length, loudness, main frequency, why it sounds so).
//
//   sound_sheet OUTDIR [--level N] [--seed N]

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/MixingAudioDevice.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundAnalysis.h"
#include "engine/audio/WavFile.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameClips.h"
#include "game/core/GameTunes.h"
#include "game/core/SoundMix.h"
#include "game/scenes/GameScenes.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using sf::SoundAnalysis;
using sf::game::SoundMix;
using sf::game::SoundRole;

// Renders sound samples and measures them, collecting one Markdown sheet in a string stream that
// passes through every stage. Clips and tunes are saved and measured as stored, uses are first
// replayed through a software mixer at their pitch, and the level is a headless bot run whose
// mixer output is measured afterwards. The stages run in the order of the sheet's sections, each
// appending its own. The sheet is written to disk and printed only after the level run, whose
// result becomes the exit code if the sheet file could be opened.
constexpr int kRate = sf::AudioClip::kSampleRate;

// The calls the game makes by clip name, with the volume and pitch range each caller gives.
struct Use {
    const char* what;
    // Must equal a clip's name exactly, since the lookup compares whole strings.
    const char* clip;
    SoundRole role;
    // Volume only scales the printed peak; the two pitches are averaged to choose the one that is
    // rendered.
    float volume, lowPitch, highPitch;
};

// These figures are written out by hand and not read from the callers, so a change of volume or
// pitch there has to be repeated here.
constexpr Use kNamedUses[] = {
    {"shot", "Pop_2", SoundRole::Shot, 1.0f, 0.9f, 1.1f},
    {"coin tick", "Pop_2", SoundRole::Pickup, 0.3f, 2.0f, 2.3f},
    {"obstacle knock", "Pop_2", SoundRole::Hit, 1.0f, 0.2f, 0.3f},
    {"stickman joins", "Pop_3", SoundRole::Pickup, 1.0f, 0.9f, 1.1f},
    {"payment step", "Pop", SoundRole::Reward, 0.4f, 0.8f, 1.8f},
    {"laser shot", "Pop_5", SoundRole::Shot, 0.3f, 1.2f, 1.4f},
    {"skin case opens", "SkinBoxOpen", SoundRole::Reward, 1.0f, 1.0f, 1.0f},
    {"safe reward", "Coins (3)", SoundRole::Reward, 1.0f, 1.0f, 1.3f},
    {"course segment", "Special & Powerup (21)", SoundRole::Progress, 0.33f, 1.0f, 1.0f},
};

// Replaces everything but letters and digits, so "Coins (3)" becomes "Coins__3_". Names that
// differ only in punctuation would share one file.
std::string FileName(std::string_view name) {
    std::string out;
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// The pointer refers into the game's own clip list, so the caller must not free it; null means no
// clip has that name.
const sf::AudioClip* FindClip(std::string_view name) {
    for (const sf::AudioClip& c : sf::game::GameClips::Clips())
        if (c.name() == name) return &c;
    return nullptr;
}

// The clip as heard at `pitch` (played faster or slower), through the software mixer.
std::vector<float> AtPitch(const sf::AudioClip& clip, float pitch) {
    sf::MixingAudioDevice mixer;
    (void)mixer.Play(clip, {.gain = 1.0f, .pitch = pitch});
    // Higher pitch shortens the sound: at 0.25 a clip lasts four times its stored length, at 2
    // half of it. The extra 10 ms leaves room for the end of the clip and counts in the measured
    // length.
    mixer.Update(clip.durationSeconds() / pitch + 0.01f);
    // Copied out because the mixer is local and its buffer goes with it.
    return {mixer.mix().begin(), mixer.mix().end()};
}

void SavePicture(std::span<const float> s, const fs::path& path, int width) {
    (void)sf::Screenshot::SavePng(SoundAnalysis::Spectrogram(s, kRate, width, 256), path.string());
}

// Treats the samples as one channel at kRate, so a quarter of kRate samples prints as 250 ms.
// Clips, uses and tunes share this format, which keeps their columns comparable.
std::string Row(std::span<const float> s) {
    char text[160];
    std::snprintf(text, sizeof text, "%6.0f ms | %6.1f dB | %6.0f Hz | %3.0f %%",
                  1000.0 * static_cast<double>(s.size()) / kRate, SoundAnalysis::LoudnessDb(s, kRate),
                  SoundAnalysis::MainFrequency(s, kRate), 100.0f * SoundAnalysis::EnergyAbove(s, kRate, 300.0f));
    return text;
}

void Clips(const fs::path& out, std::ostream& sheet) {
    fs::create_directories(out / "clips");
    sheet << "## Clips (at pitch 1)\n\nlength | loudness (RMS, dBFS) | main frequency | energy above 300 Hz | clip: "
             "why it sounds so\n\n";
    const auto& recipes = sf::game::GameClips::Recipes();
    const auto& clips = sf::game::GameClips::Clips();
    // Notes are paired with clips by index, so both lists must keep the same order and length.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto s = clips[i].samples();
        (void)sf::WavFile({s.begin(), s.end()}, 1, kRate).Save((out / "clips" / (FileName(clips[i].name()) + ".wav")).string());
        SavePicture(s, out / "clips" / (FileName(clips[i].name()) + ".png"), 240);
        sheet << "- " << Row(s) << " | **" << clips[i].name() << "**: " << recipes[i].note << "\n";
    }
}

void Uses(std::ostream& sheet) {
    sheet << "\n## Uses (at the middle of each pitch range; level = clip peak x volume x role gain)\n\n"
             "length | loudness | main frequency | energy above 300 Hz | use: clip, role, pitch range, level\n\n";
    // Loudness in the row is measured at gain 1, before volume and role gain; only the peak at the
    // end includes them. A heard peak of 0.5 at volume 0.3 and role gain 1 prints as 0.15.
    auto line = [&](std::string_view what, const char* clipName, SoundRole role, float volume, float low, float high) {
        const sf::AudioClip* clip = FindClip(clipName);
        // A use whose clip is not found gets no line in the sheet.
        if (!clip) return;
        const std::vector<float> heard = AtPitch(*clip, 0.5f * (low + high));
        char tail[160];
        std::snprintf(tail, sizeof tail, "%s, %s, %.2f-%.2f, peak %.2f", clipName, std::string(SoundMix::Name(role)).c_str(),
                      low, high, SoundAnalysis::Peak(heard) * volume * SoundMix::Role(role).gain);
        sheet << "- " << Row(heard) << " | **" << what << "**: " << tail << "\n";
    };
    for (const Use& u : kNamedUses) line(u.what, u.clip, u.role, u.volume, u.lowPitch, u.highPitch);
    // Relies on the cues being numbered from 0 without gaps, with Count last.
    for (int c = 0; c < static_cast<int>(sf::game::SoundCue::Count); ++c) {
        const auto cue = static_cast<sf::game::SoundCue>(c);
        const sf::game::CueDef& d = SoundMix::Cue(cue);
        line(SoundMix::Name(cue), d.clip, d.role, d.volume, d.lowPitch, d.highPitch);
    }
}

void Music(const fs::path& out, std::ostream& sheet) {
    fs::create_directories(out / "music");
    sheet << "\n## Music (loops; played at volume " << SoundMix::kMusicVolume << ")\n\n";
    for (const sf::Tune& tune : sf::game::GameTunes::Tunes()) {
        // Tunes are fetched by name, and the same name goes unchanged into the file names, so it
        // must be valid in a path.
        const auto s = sf::game::GameTunes::Clip(tune.name.c_str()).samples();
        (void)sf::WavFile({s.begin(), s.end()}, 1, kRate).Save((out / "music" / (tune.name + ".wav")).string());
        SavePicture(s, out / "music" / (tune.name + ".png"), 800);
        sheet << "- " << Row(s) << " | **" << tune.name << "**: " << tune.bpm << " beats a minute, "
              << tune.beatsPerLoop << " beats a loop\n";
    }
}

int Level(const fs::path& out, int level, std::uint64_t seed, std::ostream& sheet) {
    // The process id keeps runs at the same time from sharing a data folder.
    const fs::path data = fs::temp_directory_path() / ("sound_sheet_" + std::to_string(::getpid()));
    fs::create_directories(data);
    sf::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.level = level;
    options.seed = seed;
    options.fixedDeltaTime = sf::CommandLine::kDefaultHeadlessDeltaTime;
    options.dataDir = data.string();
    // Non-owning: the audio backend takes the device over, and this pointer stays behind to read
    // the mix after the run.
    sf::MixingAudioDevice* mixer = nullptr;
    sf::App app(options);
    // The mixer is installed before the scenes are registered, and it receives the path of
    // level.wav.
    app.SetGame([&](const sf::AppOptions& o) {
        auto device = std::make_unique<sf::MixingAudioDevice>((out / "level.wav").string());
        mixer = device.get();
        sf::AudioBackend::Install(std::move(device));
        sf::game::GameOptions game;
        game.level = o.level;
        game.autoplay = o.autoplay;
        return sf::game::GameScenes::Register(game);
    });
    const int code = app.Run();
    sf::game::GameScenes::Shutdown();
    // Removed only after the run and the shutdown, when the game is done with its data.
    fs::remove_all(data);
    // Still null if the setup callback never ran, so there is no recording to measure.
    if (!mixer) return 1;
    const auto s = mixer->mix();
    SavePicture(s, out / "level.png", 1600);
    char text[200];
    std::snprintf(text, sizeof text, "%.1f s, silent %.1f %%, peak %.3f, loudness %.1f dBFS", s.size() / double(kRate),
                  100.0f * SoundAnalysis::SilentFraction(s, kRate), SoundAnalysis::Peak(s), SoundAnalysis::LoudnessDb(s, kRate));
    sheet << "\n## Level " << level << " played by the bot (level.wav, level.png)\n\n" << text << "\n";
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]).starts_with("--")) {
        std::fputs("usage: sound_sheet OUTDIR [--level N] [--seed N]\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    int level = 1;
    std::uint64_t seed = 7;
    // Flags are read in pairs of name and value.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        // Text that is no number reads as 0 and is raised to level 1, as are negative values.
        if (flag == "--level") level = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "unknown flag %s\n", argv[i]);
            return 2;
        }
    }
    fs::create_directories(out);
    const sf::Engine engine;
    std::ostringstream sheet;
    sheet << "# The game's sound\n\nWritten by sound_sheet. Each clip and tune is a WAVE file with a spectrogram "
             "(time left to right, 0-11 kHz bottom to top).\n\n";
    Clips(out, sheet);
    Uses(sheet);
    Music(out, sheet);
    const int code = Level(out, level, seed, sheet);
    std::FILE* doc = std::fopen((out / "SOUND_SHEET.md").string().c_str(), "w");
    if (doc) {
        std::fputs(sheet.str().c_str(), doc);
        std::fclose(doc);
    }
    std::fputs(sheet.str().c_str(), stdout);
    // A sheet that could not be opened gives 1, whatever the level run returned; the text has gone
    // to stdout by then.
    return doc ? code : 1;
}
