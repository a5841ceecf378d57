/*
 * Builds raw input events, runs them through a queue into an InputState, and turns the resulting
 * state into short strings that tests can compare. Tests list the events of a frame with the small
 * builders, hand them to RunFrame, and compare DescribeTouches or Edges with the expected text.
 * All state that lasts between frames lives in the InputState the caller passes in.
 */
#pragma once
// Shared helpers of the input tests: a frame of raw events and a readable dump of the touch list.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputState.h"

namespace sf::test {

using Frame = std::vector<InputEvent>;

// Fields not named here, and in the builders below, keep the defaults of InputEvent.
inline InputEvent Down(std::int64_t id, Vec2 p) {
    return {.type = InputEventType::PointerDown, .pointerId = id, .position = p};
}
inline InputEvent Move(std::int64_t id, Vec2 p) {
    return {.type = InputEventType::PointerMove, .pointerId = id, .position = p};
}
inline InputEvent Up(std::int64_t id, Vec2 p) {
    return {.type = InputEventType::PointerUp, .pointerId = id, .position = p};
}
inline InputEvent Cancel(std::int64_t id) { return {.type = InputEventType::PointerCancel, .pointerId = id}; }
inline InputEvent MouseDown(Vec2 p, MouseButton b = MouseButton::Left) {
    return {.type = InputEventType::MouseButtonDown, .position = p, .button = b};
}
inline InputEvent MouseUp(Vec2 p, MouseButton b = MouseButton::Left) {
    return {.type = InputEventType::MouseButtonUp, .position = p, .button = b};
}
inline InputEvent MouseMove(Vec2 p) { return {.type = InputEventType::MouseMove, .position = p}; }
inline InputEvent KeyDown(Key k) { return {.type = InputEventType::KeyDown, .key = k}; }
inline InputEvent KeyUp(Key k) { return {.type = InputEventType::KeyUp, .key = k}; }

inline void RunFrame(InputState& state, const Frame& frame) {
    // A new queue for each frame, so no event can be seen twice.
    InputQueue queue;
    for (const InputEvent& e : frame) queue.Push(e);
    state.BeginFrame(queue);
}

inline const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about a phase left out.
    return "?";
}

// "id Phase (x,y)" per touch in list order, a delta added when it is not zero, joined by "; ".
inline std::string DescribeTouches(const InputState& state) {
    std::string out;
    for (int i = 0; i < state.touchCount(); ++i) {
        const Touch& t = state.GetTouch(i);
        char line[96];
        // %g drops trailing zeros and rounds to six significant digits: 5 prints as "5" and a
        // third as "0.333333". Expected strings must be written the same way.
        std::snprintf(line, sizeof line, "%s%d %s (%g,%g)", i ? "; " : "", t.fingerId, PhaseName(t.phase),
                      static_cast<double>(t.position.x), static_cast<double>(t.position.y));
        out += line;
        if (t.deltaPosition != Vec2{0.0f, 0.0f}) {
            std::snprintf(line, sizeof line, " d(%g,%g)", static_cast<double>(t.deltaPosition.x),
                          static_cast<double>(t.deltaPosition.y));
            out += line;
        }
    }
    return out;
}

// Held, down this frame, up this frame as "HDU", '-' for false.
inline std::string Edges(bool held, bool down, bool up) {
    // The braces build a string of exactly three characters, one for each flag.
    return std::string{held ? 'H' : '-', down ? 'D' : '-', up ? 'U' : '-'};
}

} // namespace sf::test
