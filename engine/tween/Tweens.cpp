/*
 * Translates each animation call into a TweenDef and hands it to the tween service of the scene
 * that owns the Transform. The public methods mostly choose a motion and a property, and a few
 * local helpers fill in the definition and create the tween. The definition's end field changes
 * meaning with the motion: a destination, a rotation, a punch vector or a shake strength. Kill,
 * Complete and KillAll work differently: they visit the services of all live scenes and add up the
 * hits.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Transform.h"

namespace sf {
namespace {

// Shared by moves, rotations and scales. The default mask sets all four component bits; AxisMove
// narrows it to one.
Tween TransformTween(Transform& transform, TweenMotion motion, TweenProperty property, const Vec3& end,
                     float duration, std::uint8_t axisMask = 0b1111) {
    TweenDef def;
    def.motion = motion;
    def.property = property;
    def.transform = &transform;
    def.end = Vec4(end, 0.0f);
    def.duration = duration;
    def.axisMask = axisMask;
    return Tweens::ServiceOf(transform.scene()).Create(std::move(def));
}

// Only the chosen axis carries a real end value, and the zeros beside it are filler. The mask is
// what tells them apart: axis 1 gives 0b0010, so y alone is marked.
Tween AxisMove(Transform& transform, TweenProperty property, int axis, float end, float duration) {
    Vec3 value(0.0f);
    value[axis] = end;
    return TransformTween(transform, TweenMotion::To, property, value, duration,
                          static_cast<std::uint8_t>(1u << axis));
}

TweenMotion RotationMotion(RotateMode mode) {
    switch (mode) {
    case RotateMode::ShortWay:
        return TweenMotion::ShortRotation;
    case RotateMode::FullWay:
        return TweenMotion::FullRotation;
    case RotateMode::AddLocal:
        return TweenMotion::AddLocalRotation;
    case RotateMode::AddWorld:
        return TweenMotion::AddWorldRotation;
    }
    // Reached only if mode holds a value outside the listed ones. Leaving out a default case lets
    // compilers warn when a new mode has no motion here.
    return TweenMotion::ShortRotation;
}

// Here end holds the punch vector, the offset at full swing, rather than a place to arrive at.
// PunchWave in TweenShapes describes how vibrato, duration and elasticity shape the swings.
Tween PunchTween(Transform& transform, TweenProperty property, const Vec3& punch, float duration,
                 float vibrato, float elasticity) {
    TweenDef def;
    def.motion = TweenMotion::Punch;
    def.property = property;
    def.transform = &transform;
    def.end = Vec4(punch, 0.0f);
    def.duration = duration;
    def.vibrato = vibrato;
    def.elasticity = elasticity;
    return Tweens::ServiceOf(transform.scene()).Create(std::move(def));
}

// Here end holds the strength per axis. By the rules of BuildShakePath a zero component keeps that
// axis still, so a strength of (1, 0, 1) shakes in the xz plane only.
Tween ShakeTween(Transform& transform, TweenProperty property, float duration, const Vec3& strength,
                 float vibrato, float randomness, bool fadeOut) {
    TweenDef def;
    def.motion = TweenMotion::Shake;
    def.property = property;
    def.transform = &transform;
    def.end = Vec4(strength, 0.0f);
    def.duration = duration;
    def.vibrato = vibrato;
    def.randomness = randomness;
    def.fadeOut = fadeOut;
    return Tweens::ServiceOf(transform.scene()).Create(std::move(def));
}

// Unlike a punch or shake, a jump has an end of its own to pass along, so the hop settings travel
// in separate fields: power in jumpPower, the number of hops in jumpCount.
Tween JumpTween(Transform& transform, TweenProperty property, const Vec3& end, float power, int count,
                float duration) {
    TweenDef def;
    def.motion = TweenMotion::Jump;
    def.property = property;
    def.transform = &transform;
    def.end = Vec4(end, 0.0f);
    def.duration = duration;
    def.jumpPower = power;
    def.jumpCount = count;
    return Tweens::ServiceOf(transform.scene()).Create(std::move(def));
}

// Runs the action on each live service and returns the sum of its results: hits of 2 in one scene
// and 1 in another give 3.
template <typename Action> int AcrossServices(Action action) {
    int hits = 0;
    // By index: a callback may bring a new scene's service into the list.
    const std::vector<TweenService*>& services = TweenService::liveServices();
    // The size is read again on each pass, so a service appended by a callback is visited too.
    // Iterators would not survive the list reallocating.
    for (size_t i = 0; i < services.size(); ++i)
        hits += action(*services[i]);
    return hits;
}

} // namespace

Tween Tweens::Move(Transform& t, const Vec3& end, float duration) {
    return TransformTween(t, TweenMotion::To, TweenProperty::Position, end, duration);
}

Tween Tweens::LocalMove(Transform& t, const Vec3& end, float duration) {
    return TransformTween(t, TweenMotion::To, TweenProperty::LocalPosition, end, duration);
}

Tween Tweens::MoveX(Transform& t, float end, float d) {
    return AxisMove(t, TweenProperty::Position, 0, end, d);
}
Tween Tweens::MoveY(Transform& t, float end, float d) {
    return AxisMove(t, TweenProperty::Position, 1, end, d);
}
Tween Tweens::MoveZ(Transform& t, float end, float d) {
    return AxisMove(t, TweenProperty::Position, 2, end, d);
}
Tween Tweens::LocalMoveX(Transform& t, float end, float d) {
    return AxisMove(t, TweenProperty::LocalPosition, 0, end, d);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float d) {
    return AxisMove(t, TweenProperty::LocalPosition, 1, end, d);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) {
    return AxisMove(t, TweenProperty::LocalPosition, 2, end, d);
}

// The mode decides how the angles are read, through the motion it maps to; Rotate and LocalRotate
// differ only in the property they write.
Tween Tweens::Rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return TransformTween(t, RotationMotion(mode), TweenProperty::Rotation, euler, duration);
}

Tween Tweens::LocalRotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return TransformTween(t, RotationMotion(mode), TweenProperty::LocalRotation, euler, duration);
}

// Scale has no world variant here: the tween drives the local scale, whatever the parents' scale
// is.
Tween Tweens::Scale(Transform& t, const Vec3& end, float duration) {
    return TransformTween(t, TweenMotion::To, TweenProperty::LocalScale, end, duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3(end), duration);
}

// Punches and shakes all work on local properties, so their vectors are given in the parent's
// space and not the world's.
Tween Tweens::PunchPosition(Transform& t, const Vec3& punch, float duration, float vibrato,
                            float elasticity) {
    return PunchTween(t, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& t, const Vec3& punch, float duration, float vibrato, float elasticity) {
    return PunchTween(t, TweenProperty::LocalScale, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& t, const Vec3& punch, float duration, float vibrato,
                            float elasticity) {
    return PunchTween(t, TweenProperty::LocalRotation, punch, duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const Vec3& strength, float vibrato,
                            float randomness, bool fadeOut) {
    return ShakeTween(t, TweenProperty::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

// A single strength is spread over all three axes, so none of them is held still unless it is 0.
// Use the vector overload to shake fewer axes.
Tween Tweens::ShakePosition(Transform& t, float duration, float strength, float vibrato, float randomness,
                            bool fadeOut) {
    return ShakePosition(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, const Vec3& strength, float vibrato,
                            float randomness, bool fadeOut) {
    return ShakeTween(t, TweenProperty::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, float vibrato, float randomness,
                            bool fadeOut) {
    return ShakeRotation(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& t, float duration, const Vec3& strength, float vibrato, float randomness,
                         bool fadeOut) {
    return ShakeTween(t, TweenProperty::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& t, float duration, float strength, float vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

// Same hops as LocalJump, but the end point is a world position.
Tween Tweens::Jump(Transform& t, const Vec3& end, float power, int count, float duration) {
    return JumpTween(t, TweenProperty::Position, end, power, count, duration);
}

Tween Tweens::LocalJump(Transform& t, const Vec3& end, float power, int count, float duration) {
    return JumpTween(t, TweenProperty::LocalPosition, end, power, count, duration);
}

// A tween that animates nothing: the wait is its delay and the call is its completion callback.
// Since tweens end with their scene without callbacks, a call still pending at that point is not
// made. The returned handle can be used to cancel it earlier.
Tween Tweens::DelayedCall(Scene& scene, float delay, TweenCallback callback) {
    TweenDef def;
    def.motion = TweenMotion::Callback;
    return ServiceOf(scene).Create(std::move(def)).SetDelay(delay).OnComplete(std::move(callback));
}

Sequence Tweens::CreateSequence(Scene& scene) {
    return ServiceOf(scene).CreateSequence();
}

// The target's own scene is not enough to search, because a tween belongs to the scene that
// created it, which may be another one.
int Tweens::Kill(const Object& target, bool complete) {
    return AcrossServices([&](TweenService& s) { return s.Kill(target, complete); });
}

int Tweens::Kill(const TweenId& id, bool complete) {
    return AcrossServices([&](TweenService& s) { return s.Kill(id, complete); });
}

// Completing is killing with the complete flag set, so both share one path and count hits alike.
int Tweens::Complete(const Object& target) {
    return Kill(target, true);
}
int Tweens::Complete(const TweenId& id) {
    return Kill(id, true);
}

// Reaches beyond the current scene: tweens of each live scene are hit. To clear a single scene,
// call KillAll on its own service.
int Tweens::KillAll(bool complete) {
    return AcrossServices([&](TweenService& s) { return s.KillAll(complete); });
}

} // namespace sf
