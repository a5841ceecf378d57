// The executable records what a player hears: a level with music and an answer to every event,
// no sample at full scale, and a complete file once the run ends (the sound device closed).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/SoundAnalysis.h"
#include "engine/audio/WavFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramRun.h"

namespace sf::test {
namespace {

using RecordAudioRunTest = TempFolderTest;

std::span<const float> FromFirstSound(std::span<const float> s) {
    const auto first = std::ranges::find_if(s, [](float x) { return std::abs(x) > SoundAnalysis::kSilenceRms; });
    return s.subspan(static_cast<std::size_t>(first - s.begin()));
}

struct Recording {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    float minSeconds;
    bool realTime; // the device's own clock: how long start-up takes depends on the machine
};

TEST_F(RecordAudioRunTest, ALevelRecordedIsRarelySilentNeverAtFullScaleAndAValidFile) {
    const std::string wav = (folder / "run.wav").string();
    const Recording runs[] = {
        // Mixed frame by frame: the bot's level as it would sound, the same every run.
        {"headless", {"--headless", "--autoplay", "--level", "1", "--seed", "7"}, {}, 10.0f, false},
        // The sound device's own output, in real time, through OpenAL's wave writer.
        {"windowed", {"--autoplay", "--level", "1", "--seed", "7", "--frames", "150", "--window", "180x320"},
         {{"SDL_VIDEODRIVER", "offscreen"}}, 1.0f, true},
    };
    for (const Recording& run : runs) {
        SCOPED_TRACE(run.what);
        std::filesystem::remove(wav);
        std::vector<std::string> args = run.args;
        args.insert(args.end(), {"--record-audio", wav, "--data-dir", dataDir()});
        const ProgramResult result = RunProgram({.args = args, .environment = run.environment});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::string error;
        const WavFile file = WavFile::Load(wav, error);
        ASSERT_TRUE(file.IsValid()) << error;
        const std::vector<float> mono = file.Mono();
        EXPECT_GT(file.durationSeconds(), run.minSeconds);
        // The device opens before the window's first picture; the level is judged from its first sound.
        const std::span<const float> level = FromFirstSound(mono);
        if (!run.realTime) {
            EXPECT_LT(static_cast<float>(mono.size() - level.size()) / static_cast<float>(file.sampleRate()), 3.0f);
        }
        EXPECT_LT(SoundAnalysis::SilentFraction(level, file.sampleRate()), 0.1f);
        EXPECT_LT(SoundAnalysis::Peak(file.samples()), SoundAnalysis::kFullScale);
        EXPECT_GT(SoundAnalysis::LoudnessDb(mono, file.sampleRate()), -40.0f);
    }
}

TEST_F(RecordAudioRunTest, AHeadlessRunWithoutTheFlagStaysSilentAndWritesNothing) {
    const ProgramResult result =
        RunProgram({.args = {"--headless", "--frames", "30", "--data-dir", dataDir()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path();
}

} // namespace
} // namespace sf::test
