/*
 * Moves weapon parts for a recoil and plays the shot's haptic and sound. Kick and Tilt set the
 * displaced pose at once and tween back to zero, so a part must have its rest pose at the local
 * origin. A null part is skipped, so weapons may lack one.
 */
#include "game/weapons/GunKick.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"

namespace sf::game {

void GunKick::Stop(Transform* part) {
    if (part) Tweens::Kill(*part);
}

void GunKick::Kick(Transform* part, float distance, float seconds) {
    if (!part) return;
    part->SetLocalPosition({0.0f, 0.0f, -distance});
    Tweens::LocalMove(*part, Vec3(0.0f), seconds);
}

void GunKick::Tilt(Transform* part, float degrees, float seconds) {
    if (!part) return;
    part->SetLocalEulerAngles({degrees, 0.0f, 0.0f});
    Tweens::LocalRotate(*part, Vec3(0.0f), seconds);
}

void GunKick::Turn90(Transform* part) {
    if (!part) return;
    // A drum caught at 40 degrees in mid-turn is sent on to 130, measured from where it was seen.
    const float z = part->eulerAngles().z; // read before the last turn is finished
    Tweens::Complete(*part);
    Tweens::LocalRotate(*part, {0.0f, 0.0f, z + 90.0f}, 0.3f);
}

void GunKick::Report(HapticCall haptic, const char* clip, float volume, float pitchMin, float pitchMax) {
    haptic();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundRole::Shot, clip, 0.0f, volume, Random::Range(pitchMin, pitchMax));
}

void GunKick::Report(HapticCall haptic, float pitchMin, float pitchMax) {
    Report(haptic, "Pop_2", 1.0f, pitchMin, pitchMax);
}

} // namespace sf::game
