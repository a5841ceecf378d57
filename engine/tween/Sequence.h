#pragma once
// A tween that plays other tweens on one timeline. Configure each tween before adding it, and
// build the sequence at once, before its first frame:
//   Sequence s = Tweens::CreateSequence(scene);
//   s.Append(Tweens::Scale(t, 1.2f, 0.35f)).Append(Tweens::ShakeRotation(t, 0.4f, {0, 0, 10})).Append(...);
//   s.SetLoops(-1);
// A nested tween takes its place at the sequence time it was added at; its own delay, duration,
// loops and ease play inside that place, its callbacks fire as the sequence plays it forward.
// A sequence eases its whole timeline (linear unless SetEase says otherwise). Restart loops put
// every nested tween back to its start, last first; Incremental loops are not offered for
// sequences and play as Restart. Killing the sequence kills what it holds; kill and complete by
// target or id find the sequence by its own target and id, never its nested tweens.

#include "engine/tween/Tween.h"

namespace sf {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the time the last appended, joined or inserted tween started.
    Sequence Join(const Tween& tween) const;
    // At `seconds` from the sequence's start.
    Sequence Insert(float seconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything already added later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float seconds, TweenCallback callback) const;

private:
    friend class TweenService;
    explicit Sequence(const Tween& handle) : Tween(handle) {}
};

} // namespace sf
