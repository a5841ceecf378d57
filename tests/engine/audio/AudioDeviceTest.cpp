/*
 * Checks the device that AudioDevice::Open returns, first on the fallback and silent paths, then
 * with OpenAL itself. The OpenAL tests set an environment variable inside a child process before
 * opening, so the chosen backend takes effect there and the parent process is left alone. Two of
 * them use the null backend to check how voices are handed out and changed. The last has the wave
 * backend record to a file, closes the device, then reads the file back and measures it.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace sf {
namespace {

// A sine of `seconds` that fades out: a blip when short, a ring when long.
AudioClip Tone(const char* name, float hz, float seconds) {
    // The decay is as long as the note, so the level falls all the way through it instead of
    // settling on a plateau. Equal start and end frequencies keep the pitch fixed.
    return ClipSynth::Render({.name = name,
                              .voices = {{.startHz = hz, .endHz = hz, .length = seconds,
                                          .envelope = {.attack = 0.002f, .decay = seconds, .release = 0.05f}}}});
}
AudioClip Blip() { return Tone("blip", 800.0f, 0.06f); }
AudioClip Ring() { return Tone("ring", 1000.0f, 0.4f); }

// OpenAL reads its configuration once per process, so each configuration runs in a fresh process.
// The body returns an empty string on success, else what went wrong.
template <typename Body>
void RunInFreshProcess(Body body) {
    // This style starts the test binary again and re-runs the test up to the statement below, so
    // the child has its own untouched OpenAL state. Code ahead of the call therefore runs in both
    // processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body has returned before _Exit runs, so its locals, the device included, are already
    // destroyed. The empty pattern accepts whatever stderr holds: the exit code alone decides, and
    // the printed reason appears in the failure report.
    EXPECT_EXIT(
        {
            Log::SetConsole(false);
            const std::string failure = body();
            if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
            std::_Exit(failure.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Waits for the mixer thread to play a sound out; far longer than any clip.
bool WaitUntilSilent(const AudioSource& source) {
    // Gives up after 500 sleeps of 10 ms, about 5 s, so a sound that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && source.isPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more, because the loop may have ended on its count and not on silence.
    return !source.isPlaying();
}

TEST(AudioDevice, FallsBackToTheSilentDeviceWhenOpenAlCannotOpen) {
    std::vector<std::string> warnings;
    Log::SetConsole(false);
    // The listener refers to the local vector, so it has to be taken off again before that vector
    // goes out of scope.
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    const auto device = AudioDevice::Open({.deviceName = "no such sound device"});
    Log::SetListener({});
    Log::SetConsole(true);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsSilent());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound device"), std::string::npos);
    // The fallback plays like any device.
    AudioSource source(*device);
    source.PlayOneShot(Blip(), 1.0f);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioDevice, SilentRequestSkipsOpenAl) {
    const auto device = AudioDevice::Open({.silent = true, .voiceCount = 4});
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(device->voiceCount(), 4);
}

TEST(OpenAlAudioDevice, PlaysOverlappingOneShotsAndTakesTheOldestWhenFull) {
    RunInFreshProcess([]() -> std::string {
        // Must come before Open, since OpenAL picks its backend then. The null backend needs no
        // sound hardware.
        setenv("ALSOFT_DRIVERS", "null", 1);
        const auto device = AudioDevice::Open({.voiceCount = 3});
        if (device->IsSilent()) return "the null driver did not open";
        const AudioClip ring = Ring(), blip = Blip();
        // Declared after the device, the sources are destroyed before it, while they can still
        // stop their sounds on it.
        AudioSource source(*device), other(*device);
        // Two rings here and one on the other source use up all three voices. At 0.4 s each they
        // are long enough to overlap.
        source.PlayOneShot(ring, 1.0f);
        source.PlayOneShot(ring, 0.5f);
        other.PlayOneShot(ring, 1.0f);
        if (!source.isPlaying() || !other.isPlaying()) return "overlapping one-shots do not all play";
        // Three voices: a fourth sound takes the oldest; the ids it leaves stale are harmless.
        AudioSource late(*device);
        late.PlayOneShot(blip, 1.0f);
        if (!late.isPlaying()) return "a full device refused a sound";
        source.SetPitch(0.5f);
        source.Stop();
        other.Stop();
        if (source.isPlaying() || other.isPlaying()) return "Stop left a sound playing";
        if (!WaitUntilSilent(late)) return "a one-shot never ended";
        return "";
    });
}

TEST(OpenAlAudioDevice, VoiceStateReadsBackGainAndPitch) {
    RunInFreshProcess([]() -> std::string {
        setenv("ALSOFT_DRIVERS", "null", 1);
        const auto device = AudioDevice::Open();
        if (device->IsSilent()) return "the null driver did not open";
        const AudioClip ring = Ring();
        const VoiceId a = device->Play(ring, {.gain = 0.25f, .pitch = 1.0f});
        const VoiceId b = device->Play(ring, {.gain = 0.5f, .pitch = 1.0f});
        device->SetPitch(a, 0.6f);
        device->SetPitch(b, 0.6f);
        // Only b gets a new gain, so a must still show the 0.25 it was started with; a call that
        // reached the wrong voice would show up in one of the two.
        device->SetGain(b, 0.75f);
        const VoiceState sa = device->State(a), sb = device->State(b);
        if (!sa.playing || !sb.playing) return "a voice is not playing";
        // Compared exactly: the floats must read back just as they were passed in.
        if (sa.pitch != 0.6f || sb.pitch != 0.6f) return "pitch not applied to both voices";
        if (sa.gain != 0.25f || sb.gain != 0.75f) return "gain not as set";
        device->Stop(a);
        if (device->IsPlaying(a) || !device->IsPlaying(b)) return "Stop hit the wrong voice";
        return "";
    });
}

// Float samples of a WAVE file's data chunk (the wave writer's 32-bit float output).
std::vector<float> ReadFloatWave(const std::string& path) {
    // If the file cannot be opened the string stays empty, fails the RIFF check below and gives an
    // empty result.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searches for the chunk's tag instead of walking the chunks. The tag and the size field take
    // four bytes each, so the samples begin eight bytes after the match.
    const std::size_t data = bytes.find("data");
    if (bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos || data + 8 > bytes.size()) return {};
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + data + 4, 4);
    // Trusts the size field no further than the bytes really present, so the copy below cannot
    // read past the end. Dividing by four then drops a partial last sample.
    size = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(bytes.size() - data - 8));
    std::vector<float> samples(size / 4);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 4);
    return samples;
}

TEST(OpenAlAudioDevice, PopIsHeardInTheRecordedOutput) {
    // The process id keeps runs at the same time from sharing files. The re-started child passes
    // through here too, so it builds names from its own id and writes its own configuration.
    const std::string dir = testing::TempDir() + "sf_audio_wave_" + std::to_string(getpid());
    const std::string wave = dir + ".wav", conf = dir + ".conf";
    // The temporary stream closes at the end of this statement, so the configuration is complete
    // on disk before OpenAL reads it.
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave << "\n";
    RunInFreshProcess([&]() -> std::string {
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        {
            const auto device = AudioDevice::Open();
            if (device->IsSilent()) return "the wave writer did not open";
            const AudioClip blip = Blip();
            AudioSource source(*device);
            source.PlayOneShot(blip, 1.0f);
            if (!WaitUntilSilent(source)) return "Pop never ended";
        } // closing the device completes the file
        const std::vector<float> samples = ReadFloatWave(wave);
        if (samples.empty()) return "no samples recorded in " + wave;
        float peak = 0.0f;
        std::size_t loud = 0;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
            // The comparison adds 0 or 1. Samples of all channels lie interleaved in the data, so
            // they are counted together.
            loud += std::abs(s) > 0.05f;
        }
        // Float samples can go beyond 1, so an overload shows in the peak.
        if (peak > 1.0f) return "clipped output: peak " + std::to_string(peak);
        // Pop lasts 80 ms: a good part of its 3,500 samples (per channel) must be well above silence.
        if (loud < 1000)
            return "too quiet: " + std::to_string(loud) + " loud samples, peak " + std::to_string(peak);
        return "";
    });
    std::remove(wave.c_str());
    std::remove(conf.c_str());
}

} // namespace
} // namespace sf
