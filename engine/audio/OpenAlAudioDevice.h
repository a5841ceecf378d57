#pragma once
// The OpenAL Soft backend: a fixed pool of AL sources, one AL buffer per clip, made once.

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace sf {

class OpenAlAudioDevice final : public AudioDevice {
public:
    // Null when the device or its context cannot be made; the reason is logged.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> Create(const AudioDeviceDef& def);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    [[nodiscard]] bool IsSilent() const noexcept override { return false; }
    [[nodiscard]] int voiceCount() const noexcept override;
    bool Preload(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, const VoicePlayDef& def) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] VoiceState State(VoiceId voice) const override;
    void Update(float elapsedSeconds) override;

private:
    struct Backend;
    explicit OpenAlAudioDevice(std::unique_ptr<Backend> backend);
    // The clip's AL buffer, made on first use; 0 for an empty clip or on failure.
    unsigned BufferFor(const AudioClip& clip);
    void MakeCurrent() const;
    void WarnOnce(const char* what);

    std::unique_ptr<Backend> al;
};

} // namespace sf
