#include "game/core/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/DataManager.h"
#include "game/core/GameClips.h"

namespace sf::game {

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
    audioSource = std::make_unique<AudioSource>(AudioBackend::Device());
}

void AudioManager::Init() {}

void AudioManager::Update() { AudioBackend::Device().Update(Time::unscaledDeltaTime()); }

void AudioManager::Play(std::string_view name, float delay, float volume, float pitch) {
    if (!DataManager::GetAudio()) return;
    const AudioClip* clip = Find(name);
    if (!clip) {
        ReportMissing(name);
        return;
    }
    if (delay <= 0.0f) {
        PlayNow(*clip, volume, pitch);
        return;
    }
    StartRoutine(PlayAfter(clip, delay, volume, pitch));
}

const AudioClip* AudioManager::Find(std::string_view name) const {
    const std::span<const AudioClip> clips = audios.empty() ? GameClips::Clips() : audios;
    const auto match = std::find_if(clips.begin(), clips.end(), [name](const AudioClip& c) { return c.name() == name; });
    return match == clips.end() ? nullptr : &*match;
}

void AudioManager::ReportMissing(std::string_view name) {
    if (std::find(reportedMissing.begin(), reportedMissing.end(), name) != reportedMissing.end()) return;
    reportedMissing.emplace_back(name);
    Log::Warning("Audio Name:" + std::string(name) + " is not in the list!");
}

void AudioManager::PlayNow(const AudioClip& clip, float volume, float pitch) {
    audioSource->SetPitch(pitch);
    audioSource->PlayOneShot(clip, std::clamp(volume, 0.0f, 1.0f));
}

Routine AudioManager::PlayAfter(const AudioClip* clip, float delay, float volume, float pitch) {
    co_await Wait{delay};
    PlayNow(*clip, volume, pitch);
}

} // namespace sf::game
