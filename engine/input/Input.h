#pragma once
// The input the game reads, one state per frame, from the engine's InputContext. The frame loop
// calls BeginFrame first thing in a frame; the platform layer pushes its raw events into
// `events()` before that, and an attached source (a script, a bot) adds its own at BeginFrame.

#include "engine/input/InputState.h"

namespace sf {

class InputContext;
class InputQueue;
class InputSource;

class Input {
public:
    [[nodiscard]] static int touchCount() noexcept { return state().touchCount(); }
    [[nodiscard]] static const Touch& GetTouch(int index) noexcept { return state().GetTouch(index); }
    [[nodiscard]] static bool GetMouseButton(MouseButton b) noexcept { return state().GetMouseButton(b); }
    [[nodiscard]] static bool GetMouseButtonDown(MouseButton b) noexcept {
        return state().GetMouseButtonDown(b);
    }
    [[nodiscard]] static bool GetMouseButtonUp(MouseButton b) noexcept { return state().GetMouseButtonUp(b); }
    [[nodiscard]] static Vec2 mousePosition() noexcept { return state().mousePosition(); }
    [[nodiscard]] static bool GetKey(Key key) noexcept { return state().GetKey(key); }
    [[nodiscard]] static bool GetKeyDown(Key key) noexcept { return state().GetKeyDown(key); }
    [[nodiscard]] static bool GetKeyUp(Key key) noexcept { return state().GetKeyUp(key); }
    [[nodiscard]] static int screenWidth() noexcept { return state().screenWidth(); }
    [[nodiscard]] static int screenHeight() noexcept { return state().screenHeight(); }

    // Platform and frame loop only.
    [[nodiscard]] static InputQueue& events() noexcept;
    static void SetSource(InputSource* source) noexcept; // not owned; null detaches
    // Feeds the source with Time::frameCount() and Time::time(), applies the queue, empties it.
    static void BeginFrame();
    // Engine only: the input read from now on; null detaches.
    static void Attach(InputContext* context) noexcept;

    [[nodiscard]] static const InputState& state() noexcept;
};

} // namespace sf
