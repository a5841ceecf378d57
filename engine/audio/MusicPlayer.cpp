/*
 * Crossfades looping tunes on two device voices and multiplies their gains by a volume and a duck
 * level. Play, Stop and Duck mostly set targets; Update moves the levels towards them and sends
 * the gains to the device, so fades advance only while it is called and the player is not paused.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace sf {
namespace {

constexpr float kShortestFade = 0.01f; // seconds: a cut clicks

float Approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

MusicPlayer::MusicPlayer(AudioDevice& audioDevice) : device(audioDevice) {}

MusicPlayer::~MusicPlayer() { Stop(0.0f); }

void MusicPlayer::Play(const AudioClip& tune, float fadeSeconds) {
    // The target test lets a tune that is already fading out be started afresh.
    if (layers[0].clip == &tune && layers[0].target > 0.0f) return;
    const float fade = std::max(fadeSeconds, kShortestFade);
    // Only two layers exist, so the older fading tune is cut before its slot, and with it its
    // voice id, is overwritten.
    StopLayer(layers[1]);
    layers[1] = layers[0];
    layers[1].target = 0.0f;
    // Speed is for the full 0..1 range: with a fade of 2 s, a tune at level 0.4 is gone after 0.8
    // s.
    layers[1].speed = 1.0f / fade;
    layers[0] = Layer{.clip = &tune, .voice = {}, .level = 0.0f, .target = 1.0f, .speed = 1.0f / fade};
    layers[0].voice = device.Play(tune, {.gain = 0.0f, .loop = true});
    if (paused) device.SetPaused(layers[0].voice, true);
}

void MusicPlayer::Stop(float fadeSeconds) {
    for (Layer& layer : layers) {
        if (fadeSeconds <= 0.0f) {
            StopLayer(layer);
            continue;
        }
        layer.target = 0.0f;
        layer.speed = 1.0f / fadeSeconds;
    }
}

void MusicPlayer::SetPaused(bool pause) {
    if (pause == paused) return;
    paused = pause;
    for (Layer& layer : layers) device.SetPaused(layer.voice, pause);
}

void MusicPlayer::SetVolume(float level) {
    volume = std::clamp(level, 0.0f, 1.0f);
    ApplyGains();
}

void MusicPlayer::Duck(float level, float holdSeconds) {
    // Duck(0.5, 1) followed by Duck(0.3, 0.2) dips to 0.3 and holds for 1 s.
    duckTarget = std::min(duckTarget, std::clamp(level, 0.0f, 1.0f));
    duckHold = std::max(duckHold, holdSeconds);
}

void MusicPlayer::Update(float elapsedSeconds) {
    if (paused) return;
    const float dt = std::max(elapsedSeconds, 0.0f);
    for (Layer& layer : layers) {
        if (!layer.clip) continue;
        layer.level = Approach(layer.level, layer.target, layer.speed * dt);
        // A new tune also starts at level 0; its target above 0 keeps it from being stopped here.
        if (layer.level <= 0.0f && layer.target <= 0.0f) StopLayer(layer);
    }
    // Dip, hold, recover: the hold starts counting only once the dip is reached. Rates are for the
    // full range, so a dip to 0.4 takes 0.036 s.
    if (duck > duckTarget) {
        duck = Approach(duck, duckTarget, dt / kDuckAttack);
    } else if (duckHold > 0.0f) {
        duckHold = std::max(duckHold - dt, 0.0f);
    } else {
        // Reset here, or the minimum in Duck would keep later dips at least as deep as this one.
        duckTarget = 1.0f;
        duck = Approach(duck, 1.0f, dt / kDuckRelease);
    }
    ApplyGains();
}

void MusicPlayer::ApplyGains() {
    for (const Layer& layer : layers) device.SetGain(layer.voice, volume * duck * layer.level);
}

void MusicPlayer::StopLayer(Layer& layer) {
    device.Stop(layer.voice);
    layer = Layer{};
}

} // namespace sf
