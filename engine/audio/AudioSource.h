#pragma once
// A sound source the game owns: its own clip (Play) and any number of overlapping one-shots, all at
// the source's volume and pitch. Changing the pitch or volume changes every sound of the source still
// playing, one-shots included.

#include <array>
#include <cstddef>

#include "engine/audio/AudioDevice.h"

namespace sf {

class AudioClip;

class AudioSource {
public:
    static constexpr std::size_t kMaxOneShots = 16; // beyond this the oldest one-shot is cut

    explicit AudioSource(AudioDevice& device); // the device outlives the source
    ~AudioSource();                             // stops the source's sounds
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    [[nodiscard]] float volume() const noexcept { return sourceVolume; }
    void SetVolume(float volume); // clamped to [0, 1]
    [[nodiscard]] float pitch() const noexcept { return sourcePitch; }
    void SetPitch(float pitch); // clamped to the device's pitch range
    [[nodiscard]] bool mute() const noexcept { return muted; }
    void SetMute(bool mute); // sounds keep playing, unheard

    // Plays `clip` once at volume × volumeScale (>= 0), over whatever is playing.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Plays `clip` once as the source's own clip, replacing the previous one; one-shots go on.
    void Play(const AudioClip& clip);
    // Stops every sound of the source.
    void Stop();
    // True while the source's own clip or any of its one-shots is playing.
    [[nodiscard]] bool isPlaying() const;

private:
    struct OneShot {
        VoiceId voice;
        float scale = 1.0f;
    };
    [[nodiscard]] float Gain(float scale) const noexcept;
    void ApplyGain();
    void ForgetFinishedOneShots();

    AudioDevice& device;
    float sourceVolume = 1.0f; // 0..1
    float sourcePitch = 1.0f;
    bool muted = false;
    VoiceId own;
    std::array<OneShot, kMaxOneShots> oneShots{};
    std::size_t oneShotCount = 0; // oldest first
};

} // namespace sf
