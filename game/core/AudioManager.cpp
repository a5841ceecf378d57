/*
 * Takes each play request from name or cue to a sounding voice. Play checks the switch and finds
 * the clip, Schedule waits out the delay, Space keeps starts of one clip and role apart, and
 * Launch makes room, starts the voice and records it. The waits are routines that rejoin this path
 * where they left it. Clips travel as indices into Clips(), so that list must keep its order while
 * a start is pending.
 */
#include "game/core/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/DataManager.h"
#include "game/core/GameClips.h"
#include "game/core/MusicManager.h"

namespace sf::game {
namespace {

constexpr auto kRoleCount = static_cast<int>(SoundRole::Count);

// Gives each pair of clip and role its own number, so one clip used in two roles has separate
// spacing and voice limits. With 5 roles, clip 3 in role 2 is group 17.
int Group(SoundRole role, int clip) { return clip * kRoleCount + static_cast<int>(role); }

} // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Init() {}

// Unscaled time keeps the device advancing while play time is slowed or stopped; the spacing in
// Space runs on play time instead.
void AudioManager::Update() { AudioBackend::Device().Update(Time::unscaledDeltaTime()); }

void AudioManager::OnDestroy() {
    for (Voice& v : voices) AudioBackend::Device().Stop(v.id);
}

void AudioManager::Play(std::string_view name, float delay, float volume, float pitch) {
    Play(SoundMix::RoleOfClip(name), name, delay, volume, pitch);
}

// The switch is read before anything else, so a muted request neither reports a missing name nor
// books a start. It is not read again after a delay.
void AudioManager::Play(SoundRole role, std::string_view name, float delay, float volume, float pitch) {
    if (!DataManager::GetAudio()) return;
    const int clip = Find(name);
    if (clip < 0) {
        ReportMissing(name);
        return;
    }
    Schedule(role, clip, delay, volume, pitch);
}

// The pitch is drawn before the switch is read, so muted cues advance the random state too.
void AudioManager::Play(SoundCue cue, float delay, float pitchScale) {
    const CueDef& def = SoundMix::Cue(cue);
    Play(def.role, def.clip, delay, def.volume, NextPitch(def.lowPitch, def.highPitch) * pitchScale);
}

std::span<const AudioClip> AudioManager::Clips() const { return audios.empty() ? GameClips::Clips() : audios; }

int AudioManager::Find(std::string_view name) const {
    const std::span<const AudioClip> clips = Clips();
    const auto match = std::find_if(clips.begin(), clips.end(), [name](const AudioClip& c) { return c.name() == name; });
    return match == clips.end() ? -1 : static_cast<int>(match - clips.begin());
}

void AudioManager::ReportMissing(std::string_view name) {
    if (std::find(reportedMissing.begin(), reportedMissing.end(), name) != reportedMissing.end()) return;
    reportedMissing.emplace_back(name);
    Log::Warning("Audio Name:" + std::string(name) + " is not in the list!");
}

void AudioManager::Schedule(SoundRole role, int clip, float delay, float volume, float pitch) {
    if (delay > 0.0f) {
        StartRoutine(StartAfter(role, clip, delay, volume, pitch));
        return;
    }
    Space(role, clip, volume, pitch);
}

// Keeps one clip's starts in a role apart: too close, it is dropped or waits its turn.
void AudioManager::Space(SoundRole role, int clip, float volume, float pitch) {
    const RoleMix& mix = SoundMix::Role(role);
    const auto group = static_cast<std::size_t>(Group(role, clip));
    // Groups get their entry on first use; 0 means free at once.
    if (nextFree.size() <= group) nextFree.resize(group + 1, 0.0f);
    const float now = Time::time();
    const float at = std::max(now, nextFree[group]);
    // A dropped request leaves before the booking below, so a burst cannot keep pushing the next
    // start back.
    if (at > now && mix.dropWhenClose) return;
    // With a spacing of 0.1, three requests at time 2.0 start at 2.0, 2.1 and 2.2.
    nextFree[group] = at + mix.spacing;
    if (at > now) {
        // Goes straight to Launch because its time is already booked; a second pass through Space
        // would find that booking and wait again.
        StartRoutine(LaunchAfter(role, clip, at - now, volume, pitch));
        return;
    }
    Launch(role, clip, volume, pitch);
}

void AudioManager::Launch(SoundRole role, int clip, float volume, float pitch) {
    const RoleMix& mix = SoundMix::Role(role);
    const int group = Group(role, clip);
    // Room is made before the new voice starts, so the new one is never the one cut.
    MakeRoom(group, mix.voiceLimit);
    const VoiceId id = AudioBackend::Device().Play(
        Clips()[static_cast<std::size_t>(clip)], {.gain = std::clamp(volume, 0.0f, 1.0f) * mix.gain, .pitch = pitch});
    if (!id) return;
    // The slot of a finished sound, else the oldest (whose sound is then cut).
    AudioDevice& device = AudioBackend::Device();
    auto slot = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return !device.IsPlaying(v.id); });
    if (slot == voices.end()) {
        slot = std::min_element(voices.begin(), voices.end(),
                                [](const Voice& a, const Voice& b) { return a.order < b.order; });
        device.Stop(slot->id);
    }
    *slot = {id, group, ++starts};
    if (mix.duckLevel < 1.0f)
        if (MusicManager* music = MusicManager::Instance()) music->Duck(mix.duckLevel, mix.duckSeconds);
}

// Stops the oldest voice of the group until fewer than the limit sound. With a limit of 3 and
// three sounding, one goes and the new sound becomes the third.
void AudioManager::MakeRoom(int group, int limit) {
    AudioDevice& device = AudioBackend::Device();
    for (;;) {
        int sounding = 0;
        Voice* oldest = nullptr;
        for (Voice& v : voices) {
            if (v.group != group || !device.IsPlaying(v.id)) continue;
            ++sounding;
            if (!oldest || v.order < oldest->order) oldest = &v;
        }
        // Holding the limit to at least 1 guarantees that `oldest` is set whenever the loop gets
        // past this line.
        if (sounding < std::max(limit, 1)) return;
        device.Stop(oldest->id);
        *oldest = Voice{};
    }
}

Routine AudioManager::StartAfter(SoundRole role, int clip, float delay, float volume, float pitch) {
    co_await Wait{delay};
    Space(role, clip, volume, pitch);
}

Routine AudioManager::LaunchAfter(SoundRole role, int clip, float delay, float volume, float pitch) {
    co_await Wait{delay};
    Launch(role, clip, volume, pitch);
}

// A xorshift step: the state must never be 0, or it would stay 0. The top 24 bits fit a float
// exactly, so unit lies in 0 to just under 1; at 0.5, a range of 0.9 to 1.1 gives 1.0.
float AudioManager::NextPitch(float low, float high) {
    pitchState ^= pitchState << 13;
    pitchState ^= pitchState >> 17;
    pitchState ^= pitchState << 5;
    const float unit = static_cast<float>(pitchState >> 8) / static_cast<float>(1u << 24);
    return low + (high - low) * unit;
}

} // namespace sf::game
