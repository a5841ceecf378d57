#pragma once
// Internal: the values of a tween that writes something (everything but callbacks and
// sequences): what it reads when it starts, and what it writes at a point of a loop. Timing,
// callbacks and loops' bookkeeping are TweenService's.

#include "engine/tween/TweenRecord.h"

namespace sf {

class TweenEvaluator {
public:
    // Reads the start value (and works out the end of a relative tween, a shake's path).
    static void CaptureStart(TweenRecord& r);
    // Writes the value at `local` seconds into loop `loop` (0-based).
    static void Apply(TweenRecord& r, int loop, double local);
    // False once the Transform it writes or its target is gone.
    [[nodiscard]] static bool HasLiveObjects(const TweenRecord& r);
    // The fraction of change at `fraction` of a loop's time, by the record's ease or curve.
    [[nodiscard]] static float Eased(const TweenRecord& r, float fraction);

private:
    [[nodiscard]] static Vec4 Read(const TweenRecord& r);
    static void Write(TweenRecord& r, const Vec4& value);
    static void WriteRotation(TweenRecord& r, const Quat& rotation);
    static void ApplyRotation(TweenRecord& r, int shift, float eased);
};

} // namespace sf
