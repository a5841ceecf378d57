/*
 * Turns a frame's queued events into touches, button and key states and the screen size.
 * BeginFrame ages last frame's state, applies the events in order, then derives movement from the
 * final positions. touches and tracking are parallel arrays sharing index and count, so an entry
 * must be added or moved in both. The live flag decides whether a touch still takes events; its
 * phase decides whether it stays listed.
 */
#include "engine/input/InputState.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"

namespace sf {
namespace {

// Shared by failed GetTouch calls, which return a reference and so need an object that outlives
// the call.
const Touch kNoTouch{};

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

} // namespace

// The aging steps must come before the events, and EndTouchFrame after them, since it compares
// final positions with the ones stored at the start.
void InputState::BeginFrame(const InputQueue& events) {
    mouse.BeginFrame();
    keys.BeginFrame();
    BeginTouchFrame();
    for (const InputEvent& event : events.events()) Apply(event);
    EndTouchFrame();
}

void InputState::Reset() { *this = InputState{}; }

const Touch& InputState::GetTouch(int index) const noexcept {
    return index >= 0 && index < touchCount() ? touches[static_cast<std::size_t>(index)] : kNoTouch;
}

// Drops the touches that showed their end last frame, shows deferred ends, and marks every touch
// still down as not moved until its events say otherwise.
void InputState::BeginTouchFrame() {
    // Compacts both arrays in place and keeps the order. With phases Moved, Ended, Moved, the
    // third entry slides into slot 1 and count becomes 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsOver(touches[i].phase)) continue;
        touches[kept] = touches[i];
        tracking[kept] = tracking[i];
        ++kept;
    }
    count = kept;
    for (std::size_t i = 0; i < count; ++i) {
        Touch& touch = touches[i];
        Tracking& track = tracking[i];
        touch.deltaPosition = Vec2{0.0f, 0.0f};
        track.frameStart = touch.position;
        // A touch that went down and up last frame has shown Began by now, so its stored end phase
        // appears here and the next BeginTouchFrame removes it.
        if (track.endsNextFrame) {
            touch.phase = track.endPhase;
            track.endsNextFrame = false;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
    }
}

void InputState::EndTouchFrame() {
    for (std::size_t i = 0; i < count; ++i) {
        Touch& touch = touches[i];
        // A new touch keeps Began and a zero delta even if it moved within its first frame.
        if (touch.phase == TouchPhase::Began) continue;
        touch.deltaPosition = touch.position - tracking[i].frameStart;
        // Ended and Canceled touches get their last delta above but keep their phase.
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vec2{0.0f, 0.0f})
            touch.phase = TouchPhase::Moved;
    }
}

void InputState::Apply(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::PointerDown:
        // A second down for a pointer that is still live is ignored, so one finger cannot hold two
        // entries.
        if (FindLive(event.pointerId) == kNotFound) AddTouch(event.pointerId, event.position, false);
        break;
    case InputEventType::PointerMove:
        if (const std::size_t i = FindLive(event.pointerId); i != kNotFound) MoveTouch(i, event.position);
        break;
    case InputEventType::PointerUp:
        if (const std::size_t i = FindLive(event.pointerId); i != kNotFound)
            EndTouch(i, event.position, TouchPhase::Ended);
        break;
    case InputEventType::PointerCancel:
        if (const std::size_t i = FindLive(event.pointerId); i != kNotFound)
            EndTouch(i, touches[i].position, TouchPhase::Canceled);
        break;
    case InputEventType::MouseButtonDown: ApplyMouseButton(event, true); break;
    case InputEventType::MouseButtonUp: ApplyMouseButton(event, false); break;
    case InputEventType::MouseMove: ApplyMouseMove(event.position); break;
    case InputEventType::KeyDown:
        // The bound keeps Key::Count and larger values from being used as an index.
        if (event.key < Key::Count) keys.Press(Index(event.key));
        break;
    case InputEventType::KeyUp:
        if (event.key < Key::Count) keys.Release(Index(event.key));
        break;
    case InputEventType::ScreenSize:
        if (event.width > 0 && event.height > 0) {
            width = event.width;
            height = event.height;
        }
        break;
    }
}

// The position is applied first, so it is up to date even for a button outside the known range.
void InputState::ApplyMouseButton(const InputEvent& event, bool pressed) {
    ApplyMouseMove(event.position);
    const std::size_t button = Index(event.button);
    if (button >= kMouseButtonCount) return;
    if (pressed) mouse.Press(button);
    else mouse.Release(button);
    if (event.button != MouseButton::Left) return;
    const std::size_t mouseTouch = FindLiveMouse();
    // The pointer id 0 is a placeholder, since mouse touches are found by fromMouse.
    if (pressed && mouseTouch == kNotFound && !AnyLiveFinger()) AddTouch(0, event.position, true);
    if (!pressed && mouseTouch != kNotFound) EndTouch(mouseTouch, event.position, TouchPhase::Ended);
}

void InputState::ApplyMouseMove(Vec2 position) {
    mousePixels = position;
    if (const std::size_t i = FindLiveMouse(); i != kNotFound) MoveTouch(i, position);
}

void InputState::AddTouch(std::int64_t pointerId, Vec2 position, bool fromMouse) {
    // Ending touches do not count, so a finger can land in the frame another lifts. At most 10
    // entries survive into a frame and at most 10 are not ending, which keeps count within
    // kListCapacity.
    if (NotEndingCount() == kMaxTouches) {
        if (!warnedFull) Log::Warning("input: more than 10 fingers down; ignoring the extra ones");
        warnedFull = true;
        return;
    }
    const std::size_t i = count;
    touches[i] = Touch{.fingerId = FreeFingerId(), .phase = TouchPhase::Began, .position = position};
    tracking[i] =
        Tracking{.pointerId = pointerId, .frameStart = position, .live = true, .fromMouse = fromMouse};
    ++count;
}

void InputState::MoveTouch(std::size_t index, Vec2 position) { touches[index].position = position; }

// Clearing live at once lets the same pointer id go down again in this frame as a new touch, while
// this entry stays listed to show its end.
void InputState::EndTouch(std::size_t index, Vec2 position, TouchPhase phase) {
    Touch& touch = touches[index];
    Tracking& track = tracking[index];
    touch.position = position;
    track.live = false;
    // Overwriting Began here would hide the press from the game, so the end is put off to the next
    // frame.
    if (touch.phase == TouchPhase::Began) {
        track.endsNextFrame = true;
        track.endPhase = phase;
    } else {
        touch.phase = phase;
    }
}

std::size_t InputState::FindLive(std::int64_t pointerId) const noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        const Tracking& track = tracking[i];
        // Skipping mouse touches matters because they carry pointer id 0, which a real finger may
        // also have.
        if (track.live && !track.fromMouse && track.pointerId == pointerId) return i;
    }
    return kNotFound;
}

std::size_t InputState::FindLiveMouse() const noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        const Tracking& track = tracking[i];
        if (track.live && track.fromMouse) return i;
    }
    return kNotFound;
}

bool InputState::AnyLiveFinger() const noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        const Tracking& track = tracking[i];
        if (track.live && !track.fromMouse) return true;
    }
    return false;
}

// Touches with a deferred end still show Began and are counted here, although they are no longer
// live.
std::size_t InputState::NotEndingCount() const noexcept {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) n += IsOver(touches[i].phase) ? 0 : 1;
    return n;
}

// Ids stay below kListCapacity, since each new touch takes the smallest id free.
int InputState::FreeFingerId() const noexcept {
    // Each listed id sets one bit, so ids must fit in 32 bits. With ids 0 and 2 in use, the mask
    // is binary 101, which has one trailing one, so the new id is 1.
    static_assert(kListCapacity < 32);
    std::uint32_t used = 0;
    for (std::size_t i = 0; i < count; ++i) used |= 1u << touches[i].fingerId;
    return std::countr_one(used);
}

} // namespace sf
