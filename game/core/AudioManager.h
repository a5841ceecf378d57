#pragma once
// Plays the game's named clips. Each sound keeps the pitch and volume it started with, whatever
// plays after it. Every play goes through the mix: its role sets its level, how many of that clip
// sound at once, how close together they may start, and whether the music dips under it. The
// sound switch is read at every request.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "game/core/SoundMix.h"

namespace sf::game {

class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr std::size_t kMaxVoices = 24; // sounds of the manager at once, music aside

    // The clips that can be played, looked up by name; the process-wide clips when left empty.
    std::span<const AudioClip> audios;

    AudioManager();
    ~AudioManager() override;

    // From the game manager's initialisation: nothing to find, the device is the engine's.
    void Init();
    // After `delay` seconds of play time, plays the clip once at `volume` (0..1) and `pitch`, in
    // the clip's own role. An unknown name is logged once.
    void Play(std::string_view name, float delay, float volume, float pitch);
    // The same in the role given: for a clip that serves more than one kind of event.
    void Play(SoundRole role, std::string_view name, float delay, float volume, float pitch);
    // A designed answer to an event, its pitch drawn from the cue's range (times `pitchScale`).
    void Play(SoundCue cue, float delay = 0.0f, float pitchScale = 1.0f);

    void Update() override;
    void OnDestroy() override;

private:
    struct Voice {
        VoiceId id;
        int group = -1;
        std::uint64_t order = 0; // start order, to cut the oldest
    };
    [[nodiscard]] int Find(std::string_view name) const;
    [[nodiscard]] std::span<const AudioClip> Clips() const;
    void ReportMissing(std::string_view name);
    void Schedule(SoundRole role, int clip, float delay, float volume, float pitch);
    void Space(SoundRole role, int clip, float volume, float pitch);
    void Launch(SoundRole role, int clip, float volume, float pitch);
    void MakeRoom(int group, int limit);
    Routine StartAfter(SoundRole role, int clip, float delay, float volume, float pitch);
    Routine LaunchAfter(SoundRole role, int clip, float delay, float volume, float pitch);
    [[nodiscard]] float NextPitch(float low, float high);

    std::array<Voice, kMaxVoices> voices{};
    std::vector<float> nextFree; // per group (role x clip): play time the next start may take
    std::uint64_t starts = 0;
    std::uint32_t pitchState = 0x2545f491u; // its own random source: the game's seeded one stays as it was
    std::vector<std::string> reportedMissing;
};

} // namespace sf::game
