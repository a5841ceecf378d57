/*
 * Builds a sequence's timeline through its handle. Two marks in the record steer placement:
 * buildEnd is where appended items go, lastInsertAt is where Join puts a tween. Calls on a dead
 * handle change nothing and still return it, so chains keep working.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenService.h"

namespace sf {

Sequence Sequence::Append(const Tween& tween) const {
    // A non-null Live means the service was found, so the second lookup needs no null test.
    if (const TweenRecord* r = Live())
        TweenService::Find(serviceId)->AddToSequence(recordIndex, r->buildEnd, tween, true);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    if (const TweenRecord* r = Live())
        TweenService::Find(serviceId)->AddToSequence(recordIndex, r->lastInsertAt, tween, true);
    return *this;
}

Sequence Sequence::Insert(float seconds, const Tween& tween) const {
    if (Live())
        TweenService::Find(serviceId)->AddToSequence(recordIndex, std::max(0.0f, seconds), tween, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenRecord* r = Live();
    // lastInsertAt stays put, so a Join after the interval still starts with the earlier tween.
    if (r && !r->started) r->buildEnd += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenRecord* r = Live();
    if (!r || r->started) return *this;
    const double shift = std::max(0.0f, seconds);
    // Children at 0 and 2 with the end at 3, moved by 1, become 1, 3 and 4. Both marks must shift
    // too, or later Append and Join calls would land too early.
    for (SequenceChild& child : r->children)
        child.at += shift;
    r->buildEnd += shift;
    r->lastInsertAt += shift;
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (const TweenRecord* r = Live())
        TweenService::Find(serviceId)->AddCallback(recordIndex, r->buildEnd, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, TweenCallback callback) const {
    if (Live())
        TweenService::Find(serviceId)->AddCallback(recordIndex, std::max(0.0f, seconds), std::move(callback));
    return *this;
}

} // namespace sf
