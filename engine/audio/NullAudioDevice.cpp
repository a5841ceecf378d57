/*
 * Simulates playback without making sound. Play fills a channel with the clip's duration and logs
 * the play in a ring of records, and Update moves the channels through their clips until they end
 * or loop. Only the duration is kept for timing, so a running voice does not need its clip's
 * samples.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace sf {
namespace {

constexpr std::size_t kReservedNameLength = 64; // record names up to this long never allocate

} // namespace

NullAudioDevice::NullAudioDevice(int voices) : channels(static_cast<std::size_t>(std::max(voices, 1))) {
    for (PlayRecord& r : records) r.clipName.reserve(kReservedNameLength);
}

bool NullAudioDevice::Preload(const AudioClip& clip) { return clip.IsValid(); }

VoiceId NullAudioDevice::Play(const AudioClip& clip, const VoicePlayDef& def) {
    // A refused clip takes no channel and leaves no record.
    if (!clip.IsValid()) return {};
    VoiceId id;
    const std::size_t c = channels.Acquire(id);
    channels[c] = Channel{.playing = true,
                          .loop = def.loop,
                          .gain = ClampGain(def.gain),
                          .pitch = ClampPitch(def.pitch),
                          .duration = clip.durationSeconds()};
    Record(clip, id, def);
    return id;
}

void NullAudioDevice::SetGain(VoiceId voice, float gain) { channels.SetGain(voice, gain); }
void NullAudioDevice::SetPitch(VoiceId voice, float pitch) { channels.SetPitch(voice, pitch); }
void NullAudioDevice::SetPaused(VoiceId voice, bool paused) { channels.SetPaused(voice, paused); }
void NullAudioDevice::Stop(VoiceId voice) { channels.Stop(voice); }
VoiceState NullAudioDevice::State(VoiceId voice) const { return channels.State(voice); }

void NullAudioDevice::Update(float elapsedSeconds) {
    for (Channel& c : channels) {
        if (!c.playing || c.paused) continue;
        // Position counts seconds of clip, not of real time: at pitch 2 a 0.5 s clip ends after
        // 0.25 s.
        c.position += std::max(elapsedSeconds, 0.0f) * c.pitch;
        if (c.position < c.duration) continue;
        // Keeps the overshoot: 2.3 s into a 2 s loop continues at 0.3 s.
        if (c.loop) c.position = std::fmod(c.position, c.duration);
        else c.playing = false;
    }
}

const PlayRecord& NullAudioDevice::LastPlay(std::size_t back) const noexcept {
    // Mirrors the slot choice in Record: after 300 plays the last one is in slot 299 % 256 = 43.
    return records[(plays - 1 - back) % kRecordCapacity];
}

int NullAudioDevice::playingCount() const noexcept {
    int n = 0;
    // Looks at the playing flag alone, not at paused.
    for (const Channel& c : channels) n += c.playing ? 1 : 0;
    return n;
}

void NullAudioDevice::Record(const AudioClip& clip, VoiceId voice, const VoicePlayDef& def) {
    // The oldest record is overwritten once the ring is full. All its fields are set below, so
    // nothing of the earlier play remains.
    PlayRecord& r = records[plays++ % kRecordCapacity];
    r.clipName.assign(clip.name());
    r.clipId = clip.id();
    r.voice = voice;
    r.gain = ClampGain(def.gain);
    r.pitch = ClampPitch(def.pitch);
    r.loop = def.loop;
}

} // namespace sf
