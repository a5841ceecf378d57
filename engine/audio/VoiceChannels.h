#pragma once
// The channels of a backend that keeps its own state per voice: the pool's ids mapped to
// channels, and what every such backend does alike with a live voice (gain, pitch, pause,
// stop, state). `Channel` needs `playing`, `paused`, `gain` and `pitch`.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoicePool.h"

#include <cstddef>
#include <vector>

namespace sf {

template <typename Channel> class VoiceChannels {
public:
    explicit VoiceChannels(std::size_t count) : pool(count), channels(pool.size()) {}

    [[nodiscard]] std::size_t size() const noexcept { return channels.size(); }

    // A free channel, else the one started longest ago; `id` names its new sound.
    std::size_t Acquire(VoiceId& id) {
        return pool.Acquire([this](std::size_t i) { return !channels[i].playing; }, id);
    }
    Channel& operator[](std::size_t channel) noexcept { return channels[channel]; }
    [[nodiscard]] auto begin() noexcept { return channels.begin(); }
    [[nodiscard]] auto end() noexcept { return channels.end(); }
    [[nodiscard]] auto begin() const noexcept { return channels.begin(); }
    [[nodiscard]] auto end() const noexcept { return channels.end(); }

    // The channel still playing `voice`; null once it ended or was taken by a newer sound.
    [[nodiscard]] Channel* Live(VoiceId voice) noexcept {
        const auto c = pool.Find(voice);
        return c && channels[*c].playing ? &channels[*c] : nullptr;
    }
    [[nodiscard]] const Channel* Live(VoiceId voice) const noexcept {
        const auto c = pool.Find(voice);
        return c && channels[*c].playing ? &channels[*c] : nullptr;
    }

    void SetGain(VoiceId voice, float gain) {
        if (Channel* c = Live(voice)) c->gain = AudioDevice::ClampGain(gain);
    }
    void SetPitch(VoiceId voice, float pitch) {
        if (Channel* c = Live(voice)) c->pitch = AudioDevice::ClampPitch(pitch);
    }
    void SetPaused(VoiceId voice, bool paused) {
        if (Channel* c = Live(voice)) c->paused = paused;
    }
    void Stop(VoiceId voice) {
        if (Channel* c = Live(voice)) c->playing = false;
    }
    [[nodiscard]] VoiceState State(VoiceId voice) const {
        const Channel* c = Live(voice);
        if (!c) return {};
        return {.playing = true, .paused = c->paused, .gain = c->gain, .pitch = c->pitch};
    }

private:
    VoicePool pool;
    std::vector<Channel> channels;
};

} // namespace sf
