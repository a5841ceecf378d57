/*
 * Collects a frame's raw events in arrival order in a fixed array. The named methods build an
 * InputEvent and hand it to Push, which first tries to fold a move into an earlier one through
 * MergeMove and otherwise appends. Press, release and key events are not merged, so their relative
 * order survives for the reader of events().
 */
#include "engine/input/InputQueue.h"

#include "engine/core/Log.h"

namespace sf {
namespace {

bool IsPointerEvent(InputEventType type) {
    return type == InputEventType::PointerDown || type == InputEventType::PointerMove ||
           type == InputEventType::PointerUp || type == InputEventType::PointerCancel;
}

bool IsMouseEvent(InputEventType type) {
    return type == InputEventType::MouseMove || type == InputEventType::MouseButtonDown ||
           type == InputEventType::MouseButtonUp;
}

// Does `earlier` concern the same pointer (or the mouse) as the move `move`?
bool SameSubject(const InputEvent& earlier, const InputEvent& move) {
    // A mouse move is compared with button events too, so that a click ends the search in
    // MergeMove.
    if (move.type == InputEventType::MouseMove) return IsMouseEvent(earlier.type);
    return IsPointerEvent(earlier.type) && earlier.pointerId == move.pointerId;
}

} // namespace

void InputQueue::PointerDown(std::int64_t pointerId, Vec2 position) {
    Push({.type = InputEventType::PointerDown, .pointerId = pointerId, .position = position});
}

void InputQueue::PointerMove(std::int64_t pointerId, Vec2 position) {
    Push({.type = InputEventType::PointerMove, .pointerId = pointerId, .position = position});
}

void InputQueue::PointerUp(std::int64_t pointerId, Vec2 position) {
    Push({.type = InputEventType::PointerUp, .pointerId = pointerId, .position = position});
}

// The position stays at its default of zero; InputState ends a cancelled touch where it last was.
void InputQueue::PointerCancel(std::int64_t pointerId) {
    Push({.type = InputEventType::PointerCancel, .pointerId = pointerId});
}

void InputQueue::MouseButtonDown(MouseButton button, Vec2 position) {
    Push({.type = InputEventType::MouseButtonDown, .position = position, .button = button});
}

void InputQueue::MouseButtonUp(MouseButton button, Vec2 position) {
    Push({.type = InputEventType::MouseButtonUp, .position = position, .button = button});
}

void InputQueue::MouseMove(Vec2 position) { Push({.type = InputEventType::MouseMove, .position = position}); }

void InputQueue::KeyDown(Key key) { Push({.type = InputEventType::KeyDown, .key = key}); }

void InputQueue::KeyUp(Key key) { Push({.type = InputEventType::KeyUp, .key = key}); }

void InputQueue::ScreenSize(int width, int height) {
    Push({.type = InputEventType::ScreenSize, .width = width, .height = height});
}

// Merging comes before the capacity check, so a full queue still takes a move that has an earlier
// one to update.
void InputQueue::Push(const InputEvent& event) {
    const bool isMove = event.type == InputEventType::PointerMove || event.type == InputEventType::MouseMove;
    if (isMove && MergeMove(event)) return;
    if (count == kCapacity) {
        if (dropped++ == 0) Log::Warning("input: more than 256 events in one frame; dropping the rest");
        return;
    }
    items[count++] = event;
}

// Only the latest position of a pointer matters within a frame, as long as no press or release of it
// came in between.
bool InputQueue::MergeMove(const InputEvent& move) noexcept {
    // Searches from the newest event back. For one pointer, move, key, move becomes a single move,
    // while move, up, move stays three events because the up is met first.
    for (std::size_t i = count; i-- > 0;) {
        InputEvent& earlier = items[i];
        if (!SameSubject(earlier, move)) continue;
        if (earlier.type != move.type) return false;
        earlier.position = move.position;
        return true;
    }
    return false;
}

} // namespace sf
