#pragma once
// The silent device: used when no sound device opens, and by tests. Voices run on the time given to
// Update (a clip lasts its duration divided by its pitch), and every play is recorded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceChannels.h"

namespace sf {

struct PlayRecord {
    std::string clipName;
    std::uint64_t clipId = 0;
    VoiceId voice;
    float gain = 0.0f, pitch = 0.0f; // as started
    bool loop = false;
};

class NullAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kRecordCapacity = 256; // most recent plays kept

    explicit NullAudioDevice(int voices = AudioDeviceDef{}.voiceCount);

    [[nodiscard]] bool IsSilent() const noexcept override { return true; }
    [[nodiscard]] int voiceCount() const noexcept override { return static_cast<int>(channels.size()); }
    bool Preload(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, const VoicePlayDef& def) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] VoiceState State(VoiceId voice) const override;
    void Update(float elapsedSeconds) override;

    [[nodiscard]] std::uint64_t playCount() const noexcept { return plays; } // since construction
    // The `back`-th most recent play (0: the last); requires back < min(playCount, kRecordCapacity).
    [[nodiscard]] const PlayRecord& LastPlay(std::size_t back = 0) const noexcept;
    [[nodiscard]] int playingCount() const noexcept;

private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        bool paused = false;
        float gain = 0.0f, pitch = 1.0f;
        float duration = 0.0f, position = 0.0f; // seconds of clip
    };
    void Record(const AudioClip& clip, VoiceId voice, const VoicePlayDef& def);

    VoiceChannels<Channel> channels;
    std::array<PlayRecord, kRecordCapacity> records{}; // a ring; names keep their capacity
    std::uint64_t plays = 0;
};

} // namespace sf
