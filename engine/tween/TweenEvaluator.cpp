/*
 * Turns a point in a tween's time into a value and writes it to a Transform or through a setter.
 * CaptureStart must run before the first Apply, because it stores in the record the start, and
 * where needed the end or shake path, that later steps work from. Apply maps loop time to an eased
 * fraction, blends or offsets from the captured start, and hands the result to Write, rotations
 * going through ApplyRotation or WriteRotation. Each step is computed afresh from the captured
 * values, so rounding does not build up and time may run backwards.
 */
#include "engine/tween/TweenEvaluator.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShapes.h"

namespace sf {
namespace {

// Quat's constructor takes w first, while the record's Vec4 holds x, y, z, w; FromQuat is the
// inverse.
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}
Vec3 Xyz(const Vec4& v) {
    return Vec3(v.x, v.y, v.z);
}

// The two-product form is exact at both ends: e = 0 gives a, e = 1 gives b.
Vec4 Mix(const Vec4& a, const Vec4& b, float e) {
    return a * (1.0f - e) + b * e;
}

constexpr std::uint8_t kXyz = 0b0111;

// The masked components of `value` over `current`.
Vec4 Merge(const Vec4& current, const Vec4& value, std::uint8_t mask) {
    Vec4 out = current;
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i)) out[i] = value[i];
    return out;
}

// q turned `times` times over (incremental loops), without multiplying `times` times.
Quat Power(const Quat& q, int times) {
    if (times == 0) return kIdentityRotation;
    const Quat n = glm::normalize(q);
    // Rounding can leave w just outside [-1, 1], where acos gives NaN.
    const float half = std::acos(std::clamp(n.w, -1.0f, 1.0f));
    const float s = std::sin(half);
    // A turn of 0 or 360 degrees has no usable axis: dividing by s would blow up, and repeating it
    // changes nothing.
    if (std::abs(s) < 1e-6f) return kIdentityRotation;
    const Vec3 axis = Vec3(n.x, n.y, n.z) / s;
    // A 90 degree step taken 5 times gives 450, wrapped to 90. The wrap is done in double so that
    // high loop counts keep their precision.
    const double angle = std::fmod(2.0 * half * times, 2.0 * std::numbers::pi);
    return glm::angleAxis(static_cast<float>(angle), axis);
}

Transform* SubjectOf(const TweenRecord& r) {
    return static_cast<Transform*>(Object::Resolve(r.subject));
}

bool IsRotation(TweenProperty p) {
    return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation;
}

} // namespace

// Index 0 means no object was ever set, which counts as alive. A target equal to the subject was
// already looked up.
bool TweenEvaluator::HasLiveObjects(const TweenRecord& r) {
    if (r.subject.index != 0 && !Object::Resolve(r.subject)) return false;
    return r.target.index == 0 || r.target == r.subject || Object::Resolve(r.target) != nullptr;
}

// The result may leave 0..1 with overshooting eases, and Mix then extrapolates past the end.
float TweenEvaluator::Eased(const TweenRecord& r, float fraction) {
    return r.useCurve ? r.curve.EvaluateFraction(fraction) : EaseValue(r.ease, fraction);
}

Vec4 TweenEvaluator::Read(const TweenRecord& r) {
    if (r.property == TweenProperty::Custom) return r.get ? r.get() : Vec4(0.0f);
    const Transform* t = SubjectOf(r);
    if (!t) return Vec4(0.0f);
    switch (r.property) {
    case TweenProperty::Position:
        return Vec4(t->position(), 0.0f);
    case TweenProperty::LocalPosition:
        return Vec4(t->localPosition(), 0.0f);
    case TweenProperty::LocalScale:
        return Vec4(t->localScale(), 0.0f);
    case TweenProperty::Rotation:
        return FromQuat(t->rotation());
    case TweenProperty::LocalRotation:
        return FromQuat(t->localRotation());
    case TweenProperty::Custom:
        break;
    }
    return Vec4(0.0f);
}

void TweenEvaluator::Write(TweenRecord& r, const Vec4& value) {
    if (r.property == TweenProperty::Custom) {
        if (!r.set) return;
        if (!r.roundToInt) {
            r.set(value);
            return;
        }
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        Vec4 rounded;
        for (int i = 0; i < 4; ++i)
            rounded[i] = std::round(value[i]);
        r.set(rounded);
        return;
    }
    Transform* t = SubjectOf(r);
    if (!t) return;
    // Reading back is only needed for one-axis moves (reading the world position costs a matrix).
    const bool all = (r.axisMask & kXyz) == kXyz;
    switch (r.property) {
    case TweenProperty::Position:
        // Unmasked axes are read again at each step, so other code can move them while the tween
        // runs.
        t->SetPosition(all ? Xyz(value) : Xyz(Merge(Vec4(t->position(), 0), value, r.axisMask)));
        break;
    case TweenProperty::LocalPosition:
        t->SetLocalPosition(all ? Xyz(value) : Xyz(Merge(Vec4(t->localPosition(), 0), value, r.axisMask)));
        break;
    case TweenProperty::LocalScale:
        t->SetLocalScale(all ? Xyz(value) : Xyz(Merge(Vec4(t->localScale(), 0), value, r.axisMask)));
        break;
    case TweenProperty::Rotation:
        t->SetRotation(ToQuat(value));
        break;
    case TweenProperty::LocalRotation:
        t->SetLocalRotation(ToQuat(value));
        break;
    case TweenProperty::Custom:
        break;
    }
}

void TweenEvaluator::WriteRotation(TweenRecord& r, const Quat& rotation) {
    Write(r, FromQuat(rotation));
}

void TweenEvaluator::CaptureStart(TweenRecord& r) {
    const Vec4 now = Read(r);
    r.start = now;
    switch (r.motion) {
    case TweenMotion::To:
    case TweenMotion::Jump:
        // With now (1, 2, 3), given (5, 5, 5) and only x in the mask, the end is (6, 2, 3) when
        // relative and (5, 2, 3) otherwise. Unmasked axes end where they start.
        r.end = r.relative ? now + Merge(Vec4(0.0f), r.given, r.axisMask) : Merge(now, r.given, r.axisMask);
        break;
    case TweenMotion::ShortRotation: {
        const Vec3 euler = r.relative ? QuatToEuler(ToQuat(now)) + Xyz(r.given) : Xyz(r.given);
        r.end = FromQuat(EulerToQuat(euler));
        break;
    }
    case TweenMotion::FullRotation: {
        const Vec3 from = QuatToEuler(ToQuat(now));
        // Start and end hold Euler degrees here instead of quaternions, which cannot tell 0 from
        // 720 degrees.
        r.start = Vec4(from, 0.0f);
        r.end = Vec4(r.relative ? from + Xyz(r.given) : Xyz(r.given), 0.0f);
        break;
    }
    case TweenMotion::Shake: {
        const int axes = r.property == TweenProperty::Custom ? r.components : 3;
        // The seed is drawn once per capture, so replaying a loop or running it backwards repeats
        // the same jolts.
        const auto seed = static_cast<std::uint64_t>(Random::Range(0, std::numeric_limits<int>::max()));
        TweenShapes::BuildShakePath(r.shakePath, Xyz(r.given), axes, r.vibrato, r.duration, r.randomness,
                                    r.fadeOut, seed);
        break;
    }
    // These need no end: Apply works from the start and `given`.
    case TweenMotion::AddLocalRotation:
    case TweenMotion::AddWorldRotation:
    case TweenMotion::Punch:
    case TweenMotion::Callback:
    case TweenMotion::Sequence:
        break;
    }
}

void TweenEvaluator::ApplyRotation(TweenRecord& r, int shift, float e) {
    const Quat from = ToQuat(r.start);
    switch (r.motion) {
    case TweenMotion::ShortRotation: {
        const Quat to = ToQuat(r.end);
        // The ends are written as captured, without slerp's rounding.
        if (shift == 0 && (e == 0.0f || e == 1.0f)) return WriteRotation(r, e == 0.0f ? from : to);
        // The turn in the start's own frame, so that from * step is the end; incremental loop 2
        // begins at from turned by step twice.
        const Quat step = glm::inverse(from) * to;
        const Quat base = from * Power(step, shift);
        return WriteRotation(r, glm::slerp(base, base * step, e));
    }
    case TweenMotion::FullRotation: {
        const Vec4 change = r.end - r.start;
        const Vec4 base = r.start + change * static_cast<float>(shift);
        return WriteRotation(r, EulerToQuat(Xyz(Mix(base, base + change, e))));
    }
    case TweenMotion::AddLocalRotation: {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left.
        const Quat base = from * Power(EulerToQuat(Xyz(r.given)), shift);
        return WriteRotation(r, base * EulerToQuat(Xyz(r.given) * e));
    }
    case TweenMotion::AddWorldRotation: {
        const Quat base = Power(EulerToQuat(Xyz(r.given)), shift) * from;
        return WriteRotation(r, EulerToQuat(Xyz(r.given) * e) * base);
    }
    default:
        break;
    }
}

void TweenEvaluator::Apply(TweenRecord& r, int loop, double local) {
    // A zero-duration loop counts as fully played, which also avoids dividing by zero.
    float fraction = r.duration > 0.0f ? static_cast<float>(local / r.duration) : 1.0f;
    // Time is flipped before easing, so the curve itself runs backwards: a quarter into loop 1
    // evaluates the ease at 0.75.
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    const float e = Eased(r, fraction);
    const int shift = r.loopType == LoopType::Incremental ? loop : 0;
    switch (r.motion) {
    case TweenMotion::To:
    case TweenMotion::Jump: {
        const Vec4 change = r.end - r.start;
        // From 2 to 5, incremental loop 2 runs from 8 to 11. Without a shift the stored end is
        // used, since start + change may miss it by a rounding error.
        const Vec4 from = shift == 0 ? r.start : r.start + change * static_cast<float>(shift);
        const Vec4 to = shift == 0 ? r.end : from + change;
        Vec4 value = Mix(from, to, e);
        if (r.motion == TweenMotion::Jump) value.y += r.jumpPower * TweenShapes::JumpHop(e, r.jumpCount);
        return Write(r, value);
    }
    case TweenMotion::Punch:
    case TweenMotion::Shake: {
        const Vec3 offset =
            r.motion == TweenMotion::Punch
                ? Xyz(r.given) * TweenShapes::PunchWave(e, r.vibrato, r.duration, r.elasticity)
                : TweenShapes::ShakeOffset(r.shakePath, e);
        // The offset is read as Euler degrees about the object's own axes. Shift plays no part in
        // a punch or shake, so incremental loops swing around the same start.
        if (IsRotation(r.property)) return WriteRotation(r, ToQuat(r.start) * EulerToQuat(offset));
        return Write(r, r.start + Vec4(offset, 0.0f));
    }
    case TweenMotion::ShortRotation:
    case TweenMotion::FullRotation:
    case TweenMotion::AddLocalRotation:
    case TweenMotion::AddWorldRotation:
        return ApplyRotation(r, shift, e);
    case TweenMotion::Callback:
    case TweenMotion::Sequence:
        break;
    }
}

} // namespace sf
