#pragma once
// A raw input event as the platform (or a scripted source) reports it, before phases are worked out.
// Positions are pixels with the origin at the lower left of the window: the platform flips the
// top-left y of the windowing system (y = height - y).

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"

namespace sf {

enum class InputEventType : std::uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    KeyDown,
    KeyUp,
    ScreenSize,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    std::int64_t pointerId = 0;      // pointer events: the platform's finger id, any value
    Vec2 position{0.0f, 0.0f};       // pointer and mouse events
    MouseButton button = MouseButton::Left;
    Key key = Key::A;
    int width = 0, height = 0;       // ScreenSize: pixels
};

} // namespace sf
