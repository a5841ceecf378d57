#include "engine/audio/MixingAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

namespace sf {

MixingAudioDevice::MixingAudioDevice(std::string wavPath, int voices, int sampleRate)
    : path(std::move(wavPath)), rate(std::max(sampleRate, 1)),
      pool(static_cast<std::size_t>(std::max(voices, 1))) {
    channels.resize(pool.size());
}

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
    buffers.push_back({clip.id(), std::vector<float>(clip.samples().begin(), clip.samples().end()),
                       static_cast<double>(clip.sampleRate()) / rate});
    return buffers.size() - 1;
}

VoiceId MixingAudioDevice::Play(const AudioClip& clip, const VoicePlayDef& def) {
    if (!clip.IsValid()) return {};
    const std::size_t buffer = BufferFor(clip);
    VoiceId id;
    const std::size_t c = pool.Acquire([&](std::size_t i) { return !channels[i].playing; }, id);
    channels[c] = Channel{.playing = true,
                          .loop = def.loop,
                          .gain = ClampGain(def.gain),
                          .pitch = ClampPitch(def.pitch),
                          .buffer = buffer};
    return id;
}

MixingAudioDevice::Channel* MixingAudioDevice::Live(VoiceId voice) noexcept {
    const auto c = pool.Find(voice);
    return c && channels[*c].playing ? &channels[*c] : nullptr;
}

void MixingAudioDevice::SetGain(VoiceId voice, float gain) {
    if (Channel* c = Live(voice)) c->gain = ClampGain(gain);
}

void MixingAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Channel* c = Live(voice)) c->pitch = ClampPitch(pitch);
}

void MixingAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (Channel* c = Live(voice)) c->paused = paused;
}

void MixingAudioDevice::Stop(VoiceId voice) {
    if (Channel* c = Live(voice)) c->playing = false;
}

VoiceState MixingAudioDevice::State(VoiceId voice) const {
    const auto c = pool.Find(voice);
    if (!c || !channels[*c].playing) return {};
    const Channel& ch = channels[*c];
    return {.playing = true, .paused = ch.paused, .gain = ch.gain, .pitch = ch.pitch};
}

void MixingAudioDevice::Update(float elapsedSeconds) {
    owed += std::max(elapsedSeconds, 0.0f) * static_cast<double>(rate);
    const auto count = static_cast<std::size_t>(owed);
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
            c.position = std::fmod(c.position, length);
        }
        const auto at = static_cast<std::size_t>(c.position);
        const auto frac = static_cast<float>(c.position - static_cast<double>(at));
        const float next = at + 1 < src.size() ? src[at + 1] : (c.loop ? src[0] : 0.0f);
        output[first + i] += c.gain * (src[at] + (next - src[at]) * frac);
        c.position += step;
    }
}

} // namespace sf
