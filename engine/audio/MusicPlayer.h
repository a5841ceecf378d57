#pragma once
// Music on an audio device: one looping tune at a time, a crossfade when the tune changes, pause,
// a volume, and ducking (the music dips under a big moment and comes back). Runs on real time, so
// slow motion and a paused game leave its fades alone.

#include <array>

#include "engine/audio/AudioDevice.h"

namespace sf {

class AudioClip;

class MusicPlayer {
public:
    static constexpr float kDuckAttack = 0.06f;  // seconds to dip
    static constexpr float kDuckRelease = 0.6f;  // seconds to come back after the hold

    explicit MusicPlayer(AudioDevice& device); // the device outlives the player
    ~MusicPlayer();                             // stops the music
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Fades `tune` in over `fadeSeconds` while the tune playing fades out. The tune already playing
    // goes on untouched. The clip outlives its play.
    void Play(const AudioClip& tune, float fadeSeconds);
    // Fades everything out over `fadeSeconds`, then stops; 0 stops at once.
    void Stop(float fadeSeconds);
    // A paused tune holds its place and resumes there.
    void SetPaused(bool paused);
    void SetVolume(float volume); // 0..1
    // Dips to `level` (0..1) of the volume for `holdSeconds`, then recovers. The deepest dip wins.
    void Duck(float level, float holdSeconds);
    // With the real seconds since the last call.
    void Update(float elapsedSeconds);

    [[nodiscard]] const AudioClip* tune() const noexcept { return layers[0].clip; } // fading in or playing
    [[nodiscard]] bool isPaused() const noexcept { return paused; }
    [[nodiscard]] float duckLevel() const noexcept { return duck; }

private:
    struct Layer {
        const AudioClip* clip = nullptr;
        VoiceId voice;
        float level = 0.0f;  // 0..1, of the crossfade
        float target = 0.0f; // where the level heads
        float speed = 0.0f;  // level per second
    };
    void ApplyGains();
    void StopLayer(Layer& layer);

    AudioDevice& device;
    std::array<Layer, 2> layers{}; // [0] the tune now asked for, [1] the one fading out
    float volume = 1.0f;
    float duck = 1.0f, duckTarget = 1.0f, duckHold = 0.0f;
    bool paused = false;
};

} // namespace sf
