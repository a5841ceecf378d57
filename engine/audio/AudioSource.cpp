/*
 * Remembers the voices one source has started, so that later volume, pitch and mute changes, and
 * Stop, reach sounds already playing. One-shots sit packed at the front of a fixed array, oldest
 * first, and finished ones are cleared out when the next is played.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace sf {

AudioSource::AudioSource(AudioDevice& audioDevice) : device(audioDevice) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
    sourceVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    sourcePitch = AudioDevice::ClampPitch(pitch);
    device.SetPitch(own, sourcePitch);
    for (std::size_t i = 0; i < oneShotCount; ++i) device.SetPitch(oneShots[i].voice, sourcePitch);
}

void AudioSource::SetMute(bool mute) {
    muted = mute;
    ApplyGain();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // Done before the limit is checked, so finished sounds do not cause a playing one to be cut.
    ForgetFinishedOneShots();
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = device.Play(clip, {.gain = Gain(scale), .pitch = sourcePitch});
    if (!voice) return;
    // Room is made only after the new sound has started; a failed play cuts nothing.
    if (oneShotCount == kMaxOneShots) {
        device.Stop(oneShots[0].voice);
        std::shift_left(oneShots.begin(), oneShots.end(), 1);
        --oneShotCount;
    }
    oneShots[oneShotCount++] = {voice, scale};
}

void AudioSource::Play(const AudioClip& clip) {
    device.Stop(own);
    own = device.Play(clip, {.gain = Gain(1.0f), .pitch = sourcePitch});
}

void AudioSource::Stop() {
    device.Stop(own);
    own = {};
    for (std::size_t i = 0; i < oneShotCount; ++i) device.Stop(oneShots[i].voice);
    oneShotCount = 0;
}

bool AudioSource::isPlaying() const {
    if (device.IsPlaying(own)) return true;
    for (std::size_t i = 0; i < oneShotCount; ++i)
        if (device.IsPlaying(oneShots[i].voice)) return true;
    return false;
}

float AudioSource::Gain(float scale) const noexcept { return muted ? 0.0f : sourceVolume * scale; }

void AudioSource::ApplyGain() {
    device.SetGain(own, Gain(1.0f));
    // Each one-shot keeps its own scale, so volume 0.5 and scale 0.4 give 0.2, and unmuting
    // restores that level.
    for (std::size_t i = 0; i < oneShotCount; ++i) device.SetGain(oneShots[i].voice, Gain(oneShots[i].scale));
}

void AudioSource::ForgetFinishedOneShots() {
    const auto end =
        std::remove_if(oneShots.begin(), oneShots.begin() + static_cast<std::ptrdiff_t>(oneShotCount),
                       [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
    // remove_if keeps the order of the remaining entries, so index 0 is still the oldest.
    oneShotCount = static_cast<std::size_t>(end - oneShots.begin());
}

} // namespace sf
