#pragma once
// Plays the game's named clips through one sound source. Pitch belongs to the source, so a new
// sound changes the pitch of those still sounding. The sound switch is read at every request.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"

namespace sf {
class AudioSource;
} // namespace sf

namespace sf::game {

class AudioManager : public MonoSingleton<AudioManager> {
public:
    // The clips that can be played, looked up by name; the process-wide clips when left empty.
    std::span<const AudioClip> audios;

    AudioManager();
    ~AudioManager() override;

    // From the game manager's initialisation: the source exists from Awake, nothing more to find.
    void Init();
    // After `delay` seconds of play time, plays the clip once at `volume` (0..1) over whatever
    // sounds, with the source's pitch set to `pitch`. An unknown name is logged once.
    void Play(std::string_view name, float delay, float volume, float pitch);

    [[nodiscard]] const AudioSource& source() const { return *audioSource; }

    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] const AudioClip* Find(std::string_view name) const;
    void ReportMissing(std::string_view name);
    void PlayNow(const AudioClip& clip, float volume, float pitch);
    Routine PlayAfter(const AudioClip* clip, float delay, float volume, float pitch);

    std::unique_ptr<AudioSource> audioSource;
    std::vector<std::string> reportedMissing;
};

} // namespace sf::game
