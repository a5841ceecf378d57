#pragma once
// The input of the current frame, worked out from the raw events once at the start of the frame.
//
// Rules:
// - Touches are listed in the order they began. At most kMaxTouches are down (or began this frame) at
//   once; further fingers are ignored for their whole life. An Ended or Canceled touch is listed for
//   one frame, then removed, so a frame may list up to 2 × kMaxTouches when fingers swap.
// - A touch that goes down and up within one frame shows Began in that frame and Ended in the next,
//   so a quick tap is never lost. Keys and mouse buttons follow the same rule (see ButtonSet).
// - The left mouse button acts as a touch (fingerId 0 when free) while no real touch is down when it
//   is pressed; pressed while a finger is down it stays a plain mouse button. This also keeps a touch
//   from counting twice where the windowing system echoes touches as mouse events.
// - Finger ids are the smallest ids not used by another listed touch, stable for a touch's life.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/input/ButtonSet.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"
#include "engine/input/Touch.h"

namespace sf {

class InputQueue;
struct InputEvent;

class InputState {
public:
    static constexpr std::size_t kMaxTouches = 10;             // fingers down at once
    static constexpr std::size_t kListCapacity = 2 * kMaxTouches; // those plus the ones ending this frame
    static constexpr int kDefaultScreenWidth = 540, kDefaultScreenHeight = 960; // the default window

    // Applies the frame's events in order. Does not allocate.
    void BeginFrame(const InputQueue& events);
    void Reset();

    [[nodiscard]] int touchCount() const noexcept { return static_cast<int>(count); }
    // An index outside [0, touchCount) gives a touch with fingerId -1.
    [[nodiscard]] const Touch& GetTouch(int index) const noexcept;

    [[nodiscard]] bool GetMouseButton(MouseButton b) const noexcept { return mouse.IsHeld(Index(b)); }
    [[nodiscard]] bool GetMouseButtonDown(MouseButton b) const noexcept { return mouse.IsDown(Index(b)); }
    [[nodiscard]] bool GetMouseButtonUp(MouseButton b) const noexcept { return mouse.IsUp(Index(b)); }
    [[nodiscard]] Vec2 mousePosition() const noexcept { return mousePixels; } // origin lower left

    [[nodiscard]] bool GetKey(Key key) const noexcept { return keys.IsHeld(Index(key)); }
    [[nodiscard]] bool GetKeyDown(Key key) const noexcept { return keys.IsDown(Index(key)); }
    [[nodiscard]] bool GetKeyUp(Key key) const noexcept { return keys.IsUp(Index(key)); }

    [[nodiscard]] int screenWidth() const noexcept { return width; }
    [[nodiscard]] int screenHeight() const noexcept { return height; }

private:
    // What the game does not see of a listed touch.
    struct Tracking {
        std::int64_t pointerId = 0;
        Vec2 frameStart{0.0f, 0.0f}; // position at the start of the frame
        bool live = false;           // still down: takes the pointer's events
        bool fromMouse = false;
        bool endsNextFrame = false;  // went down and up in one frame: shows `endPhase` next frame
        TouchPhase endPhase = TouchPhase::Ended;
    };

    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    static std::size_t Index(MouseButton b) noexcept { return static_cast<std::size_t>(b); }
    static std::size_t Index(Key k) noexcept { return static_cast<std::size_t>(k); }

    void BeginTouchFrame();
    void EndTouchFrame();
    void Apply(const InputEvent& event);
    void ApplyMouseButton(const InputEvent& event, bool pressed);
    void ApplyMouseMove(Vec2 position);
    void AddTouch(std::int64_t pointerId, Vec2 position, bool fromMouse);
    void MoveTouch(std::size_t index, Vec2 position);
    void EndTouch(std::size_t index, Vec2 position, TouchPhase phase);
    [[nodiscard]] std::size_t FindLive(std::int64_t pointerId) const noexcept; // kNotFound if none
    [[nodiscard]] std::size_t FindLiveMouse() const noexcept;
    [[nodiscard]] bool AnyLiveFinger() const noexcept;
    [[nodiscard]] std::size_t NotEndingCount() const noexcept;
    [[nodiscard]] int FreeFingerId() const noexcept;

    std::array<Touch, kListCapacity> touches{};
    std::array<Tracking, kListCapacity> tracking{};
    std::size_t count = 0;
    bool warnedFull = false;
    ButtonSet<kMouseButtonCount> mouse;
    ButtonSet<kKeyCount> keys;
    Vec2 mousePixels{0.0f, 0.0f};
    int width = kDefaultScreenWidth, height = kDefaultScreenHeight;
};

} // namespace sf
