#pragma once
// Where sounds are played: a fixed number of channels ("voices") mixing clips. All sounds are flat
// (not placed in space), as with a listener standing on the source.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/VoiceId.h"

namespace sf {

class AudioClip;

struct AudioDeviceDef {
    std::string deviceName{};         // OpenAL device to open; empty for the system default
    bool silent = false;              // skip OpenAL: the null device at once (headless runs)
    int voiceCount = 32;              // channels for overlapping sounds, 1..255
    // OpenAL writes its output to this WAVE file instead of a speaker (32-bit float). Its settings
    // are read once per process, so only the first device of a process can record.
    std::string recordPath{};
};

struct VoicePlayDef {
    float gain = 1.0f;  // >= 0; 1 is the clip as made
    float pitch = 1.0f; // playback rate, clamped to [kMinPitch, kMaxPitch]
    bool loop = false;
};

struct VoiceState {
    bool playing = false;
    bool paused = false;
    float gain = 0.0f, pitch = 0.0f; // as last set; zero when not playing
};

class AudioDevice {
public:
    static constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;

    virtual ~AudioDevice() = default;

    // OpenAL on the named (or default) device; when that cannot open, logs why once and returns the
    // silent null device. Never null.
    [[nodiscard]] static std::unique_ptr<AudioDevice> Open(const AudioDeviceDef& def = {});

    [[nodiscard]] virtual bool IsSilent() const noexcept = 0;
    [[nodiscard]] virtual int voiceCount() const noexcept = 0;
    // Makes the clip's buffer now rather than at its first play. False for an empty clip or on failure.
    virtual bool Preload(const AudioClip& clip) = 0;
    // Starts the clip on a free voice, or on the one playing longest when all are busy. A null id when
    // the clip is empty or the backend fails (logged once).
    virtual VoiceId Play(const AudioClip& clip, const VoicePlayDef& def) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // A paused voice holds its place (and its channel) until resumed or stopped.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    [[nodiscard]] virtual VoiceState State(VoiceId voice) const = 0;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const { return State(voice).playing; }
    // Once a frame, with the real (unscaled) seconds since the last call.
    virtual void Update(float elapsedSeconds) = 0;

    [[nodiscard]] static float ClampPitch(float pitch) noexcept;
    [[nodiscard]] static float ClampGain(float gain) noexcept;
};

} // namespace sf
