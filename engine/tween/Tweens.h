#pragma once
// The front game code uses: every call finds the right scene's TweenService (the Transform's or
// the target's scene, or the one given) and returns the new Tween to configure.
//
//   Tweens::Move(transform, {0, 1, 5}, 0.5f).SetEase(Ease::Linear);
//   Tweens::PunchScale(transform, Vec3(0.1f), 0.3f, 10, 1);
//   Tweens::Value(scene(), 1.0f, 0.0f, 0.15f, [this](float c) { SetFlame(c); }).SetDelay(0.2f).SetId(800008);
//   Tweens::Kill(800008);
//
// Transform tweens take the Transform as their target. Punches and shakes work on local values.
// Values of other kinds (UI fill, alpha, colours, anchored positions and sizes, camera settings)
// tween through a getter and a setter; with a component as target the tween dies with it, so the
// lambdas may capture the component by reference:
//   Tweens::To(image, [&image] { return image.fillAmount(); }, [&image](float f) { image.SetFillAmount(f); },
//              1.0f, 0.6f);
// The value type comes from the end value: pass 1.0f for a float, 1 for an int.
//
// Kill and complete by target or id reach the tweens of every live scene.

#include <type_traits>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/TweenValue.h"

namespace sf {

class Transform;

enum class RotateMode : std::uint8_t {
    ShortWay, // the shortest turn to the given rotation
    FullWay,  // each Euler angle from its current value (read in [0, 360)) to the given one: -200 turns 200
              // degrees
    AddLocal, // turns by the given angles about the object's own axes
    AddWorld, // turns by the given angles about the world axes
};

class Tweens {
public:
    [[nodiscard]] static TweenService& ServiceOf(Scene& scene) { return scene.System<TweenService>(); }

    // Transform tweens, positions and rotations world or local as named; angles in degrees.
    static Tween Move(Transform& transform, const Vec3& end, float duration);
    static Tween LocalMove(Transform& transform, const Vec3& end, float duration);
    // One axis only: the other axes stay free for whatever else moves the object.
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    static Tween Rotate(Transform& transform, const Vec3& euler, float duration,
                        RotateMode mode = RotateMode::ShortWay);
    static Tween LocalRotate(Transform& transform, const Vec3& euler, float duration,
                             RotateMode mode = RotateMode::ShortWay);
    static Tween Scale(Transform& transform, const Vec3& end, float duration); // local scale
    static Tween Scale(Transform& transform, float end, float duration);
    // Punches: out by `punch` and back (see TweenShapes::PunchWave).
    static Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, float vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& transform, const Vec3& punch, float duration, float vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& transform, const Vec3& punch, float duration, float vibrato = 10,
                               float elasticity = 1);
    // Shakes: jolts within `strength` per axis (see TweenShapes::BuildShakePath), drawn from the seeded
    // Random.
    static Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength = 1, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, float vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength = 1, float vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    // Jumps: a straight move to `end` with `count` hops of height `power` (up the y axis) on top.
    static Tween Jump(Transform& transform, const Vec3& end, float power, int count, float duration);
    static Tween LocalJump(Transform& transform, const Vec3& end, float power, int count, float duration);

    // Any value through a getter (read once, when the tween starts) and a setter (every step).
    template <Tweenable T, typename Get, typename Set>
    static Tween To(Scene& scene, Get&& getter, Set&& setter, const T& end, float duration);
    template <Tweenable T, typename Get, typename Set>
    static Tween To(Component& target, Get&& getter, Set&& setter, const T& end, float duration);
    // From `from` to `to`, handing each step's value to `onValue`.
    template <Tweenable T, typename OnValue>
    static Tween Value(Scene& scene, const T& from, const T& to, float duration, OnValue&& onValue);
    template <Tweenable T, typename Get, typename Set>
    static Tween Punch(Component& target, Get&& getter, Set&& setter, const T& punch, float duration,
                       float vibrato = 10, float elasticity = 1);
    template <typename Get, typename Set>
    static Tween Shake(Component& target, Get&& getter, Set&& setter, float duration, const Vec3& strength,
                       float vibrato = 10, float randomness = 90, bool fadeOut = true);
    template <typename Get, typename Set>
    static Tween Shake(Component& target, Get&& getter, Set&& setter, float duration, float strength,
                       float vibrato = 10, float randomness = 90, bool fadeOut = true);
    template <Tweenable T, typename Get, typename Set>
    static Tween Jump(Component& target, Get&& getter, Set&& setter, const T& end, float power, int count,
                      float duration);

    // Calls `callback` after `delay` seconds.
    static Tween DelayedCall(Scene& scene, float delay, TweenCallback callback);
    static Sequence CreateSequence(Scene& scene);

    // Across every live scene; each returns how many tweens it hit.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const TweenId& id, bool complete = false);
    static int Complete(const Object& target);
    static int Complete(const TweenId& id);
    static int KillAll(bool complete = false);

    static void SetDefaultEase(Ease ease) noexcept { TweenService::SetDefaultEase(ease); }
    [[nodiscard]] static Ease defaultEase() noexcept { return TweenService::defaultEase(); }

private:
    template <Tweenable T, typename Get, typename Set>
    static TweenDef ValueDef(TweenMotion motion, Get&& getter, Set&& setter, const Vec4& end, float duration);
    template <typename Get> using GetterValue = std::remove_cvref_t<std::invoke_result_t<std::decay_t<Get>&>>;
};

template <Tweenable T, typename Get, typename Set>
TweenDef Tweens::ValueDef(TweenMotion motion, Get&& getter, Set&& setter, const Vec4& end, float duration) {
    TweenDef def;
    def.motion = motion;
    def.end = end;
    def.duration = duration;
    def.components = TweenValue<T>::components;
    def.roundToInt = TweenValue<T>::integer;
    def.get = [get = std::forward<Get>(getter)]() mutable {
        return TweenValue<T>::Pack(static_cast<T>(get()));
    };
    def.set = [set = std::forward<Set>(setter)](const Vec4& v) mutable { set(TweenValue<T>::Unpack(v)); };
    return def;
}

template <Tweenable T, typename Get, typename Set>
Tween Tweens::To(Scene& scene, Get&& getter, Set&& setter, const T& end, float duration) {
    return ServiceOf(scene).Create(ValueDef<T>(TweenMotion::To, std::forward<Get>(getter),
                                               std::forward<Set>(setter), TweenValue<T>::Pack(end),
                                               duration));
}

template <Tweenable T, typename Get, typename Set>
Tween Tweens::To(Component& target, Get&& getter, Set&& setter, const T& end, float duration) {
    return To(target.scene(), std::forward<Get>(getter), std::forward<Set>(setter), end, duration)
        .SetTarget(target);
}

template <Tweenable T, typename OnValue>
Tween Tweens::Value(Scene& scene, const T& from, const T& to, float duration, OnValue&& onValue) {
    return To(
        scene, [from] { return from; }, std::forward<OnValue>(onValue), to, duration);
}

template <Tweenable T, typename Get, typename Set>
Tween Tweens::Punch(Component& target, Get&& getter, Set&& setter, const T& punch, float duration,
                    float vibrato, float elasticity) {
    TweenDef def = ValueDef<T>(TweenMotion::Punch, std::forward<Get>(getter), std::forward<Set>(setter),
                               TweenValue<T>::Pack(punch), duration);
    def.vibrato = vibrato;
    def.elasticity = elasticity;
    return ServiceOf(target.scene()).Create(std::move(def)).SetTarget(target);
}

template <typename Get, typename Set>
Tween Tweens::Shake(Component& target, Get&& getter, Set&& setter, float duration, const Vec3& strength,
                    float vibrato, float randomness, bool fadeOut) {
    using T = GetterValue<Get>;
    static_assert(Tweenable<T>, "Shake needs a getter of float, int, Vec2, Vec3 or Color");
    TweenDef def = ValueDef<T>(TweenMotion::Shake, std::forward<Get>(getter), std::forward<Set>(setter),
                               Vec4(strength, 0.0f), duration);
    def.vibrato = vibrato;
    def.randomness = randomness;
    def.fadeOut = fadeOut;
    return ServiceOf(target.scene()).Create(std::move(def)).SetTarget(target);
}

template <typename Get, typename Set>
Tween Tweens::Shake(Component& target, Get&& getter, Set&& setter, float duration, float strength,
                    float vibrato, float randomness, bool fadeOut) {
    return Shake(target, std::forward<Get>(getter), std::forward<Set>(setter), duration, Vec3(strength),
                 vibrato, randomness, fadeOut);
}

template <Tweenable T, typename Get, typename Set>
Tween Tweens::Jump(Component& target, Get&& getter, Set&& setter, const T& end, float power, int count,
                   float duration) {
    TweenDef def = ValueDef<T>(TweenMotion::Jump, std::forward<Get>(getter), std::forward<Set>(setter),
                               TweenValue<T>::Pack(end), duration);
    def.jumpPower = power;
    def.jumpCount = count;
    return ServiceOf(target.scene()).Create(std::move(def)).SetTarget(target);
}

} // namespace sf
