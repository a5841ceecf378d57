/*
 * Plays voices into a growing mono buffer instead of a sound card. Play copies a clip's samples
 * into a buffer once and points a channel at it; Update turns elapsed time into a number of output
 * samples, appends that much silence and has MixChannel add each running channel on top. The
 * channels refer to buffers by index, and buffers are never removed, so an index stays good for
 * the device's life.
 */
#include "engine/audio/MixingAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

namespace sf {

MixingAudioDevice::MixingAudioDevice(std::string wavPath, int voices, int sampleRate)
    : path(std::move(wavPath)), rate(std::max(sampleRate, 1)),
      channels(static_cast<std::size_t>(std::max(voices, 1))) {}

MixingAudioDevice::~MixingAudioDevice() {
    if (!path.empty()) (void)WavFile(output, 1, rate).Save(path);
}

bool MixingAudioDevice::Preload(const AudioClip& clip) {
    if (!clip.IsValid()) return false;
    BufferFor(clip);
    return true;
}

std::size_t MixingAudioDevice::BufferFor(const AudioClip& clip) {
    for (std::size_t b = 0; b < buffers.size(); ++b)
        if (buffers[b].clipId == clip.id()) return b;
    // The copy frees the mix from the clip's lifetime. The step converts rates: a 22050 Hz clip in
    // a 44100 Hz mix advances 0.5 source samples per output sample.
    buffers.push_back({clip.id(), std::vector<float>(clip.samples().begin(), clip.samples().end()),
                       static_cast<double>(clip.sampleRate()) / rate});
    return buffers.size() - 1;
}

VoiceId MixingAudioDevice::Play(const AudioClip& clip, const VoicePlayDef& def) {
    if (!clip.IsValid()) return {};
    const std::size_t buffer = BufferFor(clip);
    VoiceId id;
    const std::size_t c = channels.Acquire(id);
    // Assigning a whole Channel also resets position and paused, which a reused channel would
    // otherwise carry over.
    channels[c] = Channel{.playing = true,
                          .loop = def.loop,
                          .gain = ClampGain(def.gain),
                          .pitch = ClampPitch(def.pitch),
                          .buffer = buffer};
    return id;
}

void MixingAudioDevice::SetGain(VoiceId voice, float gain) { channels.SetGain(voice, gain); }
void MixingAudioDevice::SetPitch(VoiceId voice, float pitch) { channels.SetPitch(voice, pitch); }
void MixingAudioDevice::SetPaused(VoiceId voice, bool paused) { channels.SetPaused(voice, paused); }
void MixingAudioDevice::Stop(VoiceId voice) { channels.Stop(voice); }
VoiceState MixingAudioDevice::State(VoiceId voice) const { return channels.State(voice); }

void MixingAudioDevice::Update(float elapsedSeconds) {
    owed += std::max(elapsedSeconds, 0.0f) * static_cast<double>(rate);
    const auto count = static_cast<std::size_t>(owed);
    // The fraction is carried so short frames do not lose time: 4.41 samples due mixes 4 and
    // leaves 0.41 for the next call.
    owed -= static_cast<double>(count);
    const std::size_t first = output.size();
    output.resize(first + count, 0.0f);
    for (Channel& c : channels)
        if (c.playing && !c.paused) MixChannel(c, first, count);
}

// Linear interpolation between source samples; a looping voice wraps, another ends at its last sample.
void MixingAudioDevice::MixChannel(Channel& c, std::size_t first, std::size_t count) {
    const std::vector<float>& src = buffers[c.buffer].samples;
    const double step = buffers[c.buffer].step * c.pitch;
    const auto length = static_cast<double>(src.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (c.position >= length) {
            if (!c.loop) {
                c.playing = false;
                return;
            }
            // The overshoot is kept, so the loop stays in time: position 100.5 in 100 samples
            // becomes 0.5.
            c.position = std::fmod(c.position, length);
        }
        const auto at = static_cast<std::size_t>(c.position);
        const auto frac = static_cast<float>(c.position - static_cast<double>(at));
        // Position 3.25 mixes three quarters of sample 3 with a quarter of sample 4. Past the last
        // sample a loop blends into its first, a single play into silence.
        const float next = at + 1 < src.size() ? src[at + 1] : (c.loop ? src[0] : 0.0f);
        output[first + i] += c.gain * (src[at] + (next - src[at]) * frac);
        c.position += step;
    }
}

} // namespace sf
