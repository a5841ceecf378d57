#pragma once
// The pieces every weapon kind's recoil is made of: a part kicked back and sliding home, a part
// tilted and turning home, a drum turned a quarter, and the shot's haptic and sound.

#include "engine/scene/Ref.h"

namespace sf {
class Transform;
} // namespace sf

namespace sf::game {

class GunKick {
public:
    using HapticCall = void (*)();

    // Stops what the part is doing: a new kick starts from its own first step.
    static void Stop(Transform* part);
    // Local position (0, 0, -distance), then home to the origin over `seconds`.
    static void Kick(Transform* part, float distance, float seconds);
    // Local rotation `degrees` about x (negative lifts the muzzle), then home over `seconds`.
    static void Tilt(Transform* part, float degrees, float seconds);
    // A quarter turn about z from where the part stands, over 0.3 s, after finishing the last one.
    static void Turn90(Transform* part);
    // The haptic, then `clip` at `volume` with a pitch uniform in [pitchMin, pitchMax].
    static void Report(HapticCall haptic, const char* clip, float volume, float pitchMin, float pitchMax);
    // The usual report: "Pop_2" at full volume.
    static void Report(HapticCall haptic, float pitchMin, float pitchMax);
};

} // namespace sf::game
