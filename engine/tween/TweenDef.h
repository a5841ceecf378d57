#pragma once
// What a new tween animates and how: the plain description the Tweens front fills in and
// TweenService::Create turns into a running tween. Timing options (ease, delay, loops, ids,
// callbacks) are set afterwards on the returned Tween.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/SmallFunction.h"

namespace sf {

class Object;
class Transform;

// The value a tween writes: a Transform property, or any value through a getter and a setter.
enum class TweenProperty : std::uint8_t {
    Custom,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale
};

enum class TweenMotion : std::uint8_t {
    To,               // from the value at the start to `end`
    ShortRotation,    // to the rotation `end` (Euler degrees) the short way
    FullRotation,     // each Euler angle from its current value (read in [0, 360)) to `end`'s: turns past 360
    AddLocalRotation, // turns by `end` degrees about the object's own axes
    AddWorldRotation, // turns by `end` degrees about the world axes
    Punch,            // out along `end` and back, oscillating and decaying, ending where it started
    Shake,            // random jolts within `end` (per axis), ending where it started
    Jump,             // to `end` in hops of `jumpPower` along y
    Callback,         // writes nothing: a delayed call or a sequence callback
    Sequence,         // plays other tweens on one timeline (TweenService::CreateSequence)
};

struct TweenDef {
    TweenMotion motion = TweenMotion::To;
    TweenProperty property = TweenProperty::Custom;
    Transform* transform = nullptr; // the object of a Transform property; becomes the target
    Vec4 end{0.0f};                 // see TweenMotion; rotations in degrees
    float duration = 0;             // seconds of one loop, >= 0
    int components = 3;             // 1..4: how many of end's components a Custom value uses
    bool roundToInt = false;        // Custom integer values: the setter gets rounded values
    std::uint8_t axisMask = 0b1111; // Transform moves: which axes are written (bit 0 = x)

    float vibrato = 10;    // punch: oscillations per second; shake: jolts per second; >= 0
    float elasticity = 1;  // punch: 0 stays on the punch's side, 1 swings as far back; [0, 1]
    float randomness = 90; // shake: degrees a jolt may turn away from the reverse of the last; [0, 180]
    bool fadeOut = true;   // shake: jolts shrink to nothing by the end
    float jumpPower = 0;   // jump: height of each hop above the straight line
    int jumpCount = 1;     // jump: hops, >= 1

    SmallFunction<Vec4()> get;            // Custom: read once when the tween starts
    SmallFunction<void(const Vec4&)> set; // Custom: called on every step
};

} // namespace sf
