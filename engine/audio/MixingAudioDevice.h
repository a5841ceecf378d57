#pragma once
// A device that mixes in software, in the time given to Update rather than in real time: a
// headless run records what it would sound like, frame by frame and the same every run. The mix
// is mono at the clips' rate; it is written as a WAVE file when the device closes, if a path was
// given.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceChannels.h"

namespace sf {

class MixingAudioDevice final : public AudioDevice {
public:
    explicit MixingAudioDevice(std::string wavPath = {}, int voices = AudioDeviceDef{}.voiceCount,
                               int sampleRate = 44100);
    ~MixingAudioDevice() override; // writes the file
    MixingAudioDevice(const MixingAudioDevice&) = delete;
    MixingAudioDevice& operator=(const MixingAudioDevice&) = delete;

    [[nodiscard]] bool IsSilent() const noexcept override { return true; } // nothing reaches a speaker
    [[nodiscard]] int voiceCount() const noexcept override { return static_cast<int>(channels.size()); }
    bool Preload(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, const VoicePlayDef& def) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] VoiceState State(VoiceId voice) const override;
    void Update(float elapsedSeconds) override; // mixes this many seconds

    [[nodiscard]] std::span<const float> mix() const noexcept { return output; }
    [[nodiscard]] int sampleRate() const noexcept { return rate; }

private:
    struct Buffer {
        std::uint64_t clipId = 0;
        std::vector<float> samples;
        double step = 1.0; // source samples per output sample at pitch 1
    };
    struct Channel {
        bool playing = false, paused = false, loop = false;
        float gain = 0.0f, pitch = 1.0f;
        std::size_t buffer = 0;
        double position = 0.0; // in source samples
    };
    std::size_t BufferFor(const AudioClip& clip);
    void MixChannel(Channel& c, std::size_t first, std::size_t count);

    std::string path;
    int rate;
    VoiceChannels<Channel> channels;
    std::vector<Buffer> buffers;
    std::vector<float> output;
    double owed = 0.0; // output samples due but not yet mixed (fractions of one)
};

} // namespace sf
