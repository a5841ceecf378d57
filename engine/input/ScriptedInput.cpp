/*
 * Plays a list of timed steps into an InputQueue. The builder methods store steps through Add;
 * Feed, called for a frame, continues running drags and then fires the steps that are due. The
 * fingers array remembers which fingers are down, where they are and how far a drag has come, and
 * Fire checks it so that impossible steps are skipped with a warning.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"

namespace sf {

ScriptedInput& ScriptedInput::Press(ScriptTrigger at, Vec2 position, int finger) {
    return Add({.at = at, .kind = StepKind::Press, .finger = finger, .position = position});
}

// A frame count below 1 is raised to 1, so the drag has at least one leg and the division in
// AdvanceDrag has a nonzero divisor.
ScriptedInput& ScriptedInput::DragTo(ScriptTrigger at, Vec2 position, int frames, int finger) {
    return Add({.at = at,
                .kind = StepKind::DragTo,
                .finger = finger,
                .position = position,
                .frames = std::max(1, frames)});
}

ScriptedInput& ScriptedInput::Release(ScriptTrigger at, int finger) {
    return Add({.at = at, .kind = StepKind::Release, .finger = finger});
}

ScriptedInput& ScriptedInput::Tap(ScriptTrigger at, Vec2 position, int finger) {
    return Add({.at = at, .kind = StepKind::Tap, .finger = finger, .position = position});
}

ScriptedInput& ScriptedInput::KeyDown(ScriptTrigger at, Key key) {
    return Add({.at = at, .kind = StepKind::KeyDown, .key = key});
}

ScriptedInput& ScriptedInput::KeyUp(ScriptTrigger at, Key key) {
    return Add({.at = at, .kind = StepKind::KeyUp, .key = key});
}

ScriptedInput& ScriptedInput::KeyPress(ScriptTrigger at, Key key) {
    return Add({.at = at, .kind = StepKind::KeyPress, .key = key});
}

ScriptedInput& ScriptedInput::ScreenSize(ScriptTrigger at, int width, int height) {
    return Add({.at = at, .kind = StepKind::ScreenSize, .width = width, .height = height});
}

// Rejecting a bad finger here lets Fire index fingers without a check. A rejected step is not
// stored, so finished() does not wait for it.
ScriptedInput& ScriptedInput::Add(const Step& step) {
    const bool isTouch = step.kind == StepKind::Press || step.kind == StepKind::DragTo ||
                         step.kind == StepKind::Release || step.kind == StepKind::Tap;
    if (isTouch && (step.finger < 0 || step.finger >= static_cast<int>(fingers.size()))) {
        Warn("input script: finger out of range; step ignored");
        return *this;
    }
    steps.push_back(step);
    return *this;
}

void ScriptedInput::Feed(InputQueue& queue, std::int64_t frame, float time) {
    // Running drags advance before new steps fire. In the other order, a drag started this frame
    // would move two legs at once.
    AdvanceDrags(queue);
    // The scan goes past steps that are not due, so a later-added step with an earlier trigger
    // still fires on time. The fired flag stops it from repeating, and firstUnfired skips just the
    // leading run of fired steps.
    for (std::size_t i = firstUnfired; i < steps.size(); ++i) {
        Step& step = steps[i];
        if (step.fired || !IsDue(step.at, frame, time)) continue;
        step.fired = true;
        Fire(step, queue);
    }
    while (firstUnfired < steps.size() && steps[firstUnfired].fired) ++firstUnfired;
}

bool ScriptedInput::finished() const noexcept {
    const bool dragging =
        std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.dragDone < f.dragFrames; });
    return firstUnfired == steps.size() && !dragging;
}

// Reaching or passing the trigger counts, so a step is not lost when time jumps over its exact
// value.
bool ScriptedInput::IsDue(const ScriptTrigger& at, std::int64_t frame, float time) noexcept {
    return at.byTime ? time >= at.time : frame >= at.frame;
}

void ScriptedInput::AdvanceDrags(InputQueue& queue) {
    for (std::size_t id = 0; id < fingers.size(); ++id) AdvanceDrag(id, queue);
}

void ScriptedInput::AdvanceDrag(std::size_t id, InputQueue& queue) {
    Finger& finger = fingers[id];
    if (finger.dragDone >= finger.dragFrames) return;
    ++finger.dragDone;
    const float t = static_cast<float>(finger.dragDone) / static_cast<float>(finger.dragFrames);
    // From x 270 to 400 in 10 frames, the first leg gives t = 0.1 and x of about 283. The last leg
    // takes dragTo itself, so rounding cannot leave the finger beside its target.
    finger.position = finger.dragDone == finger.dragFrames
                          ? finger.dragTo
                          : finger.dragFrom + (finger.dragTo - finger.dragFrom) * t;
    queue.PointerMove(static_cast<std::int64_t>(id), finger.position);
}

void ScriptedInput::Fire(const Step& step, InputQueue& queue) {
    const auto id = static_cast<std::int64_t>(step.finger);
    Finger& finger = fingers[static_cast<std::size_t>(step.finger)]; // 0 for key steps, checked in Add
    switch (step.kind) {
    case StepKind::Press:
        if (finger.down) {
            Warn("input script: press of a finger that is already down; step ignored");
            break;
        }
        // Starting from a fresh Finger also clears the drag counters.
        finger = Finger{.down = true, .position = step.position};
        queue.PointerDown(id, step.position);
        break;
    case StepKind::DragTo:
        if (!finger.down) {
            Warn("input script: drag of a finger that is not down; step ignored");
            break;
        }
        // The drag starts where the finger is now, so a new DragTo during a running one replaces
        // it without a jump.
        finger.dragFrom = finger.position;
        finger.dragTo = step.position;
        finger.dragFrames = step.frames;
        finger.dragDone = 0;
        AdvanceDrag(static_cast<std::size_t>(step.finger), queue); // the first leg moves at once
        break;
    case StepKind::Release:
        if (!finger.down) {
            Warn("input script: release of a finger that is not down; step ignored");
            break;
        }
        // The up event needs the position, so it is queued before the reset, which also cancels a
        // drag still under way.
        queue.PointerUp(id, finger.position);
        finger = Finger{};
        break;
    case StepKind::Tap:
        if (finger.down) {
            Warn("input script: tap with a finger that is already down; step ignored");
            break;
        }
        // The finger record stays untouched, because the finger is up again before another step
        // can see it.
        queue.PointerDown(id, step.position);
        queue.PointerUp(id, step.position);
        break;
    case StepKind::KeyDown: queue.KeyDown(step.key); break;
    case StepKind::KeyUp: queue.KeyUp(step.key); break;
    case StepKind::KeyPress:
        queue.KeyDown(step.key);
        queue.KeyUp(step.key);
        break;
    case StepKind::ScreenSize: queue.ScreenSize(step.width, step.height); break;
    }
}

// One flag covers all messages, so a script logs just its first warning.
void ScriptedInput::Warn(const char* line) {
    if (!warned) Log::Warning(line);
    warned = true;
}

} // namespace sf
