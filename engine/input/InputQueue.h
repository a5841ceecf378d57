#pragma once
// The raw events of one frame, in the order they happened. The platform layer and scripted
// sources write here; the input state reads it once at the start of the frame. Fixed capacity:
// pushing never allocates. Moves of the same pointer with nothing else of it in between are merged,
// so a fast mouse cannot fill the queue; when it is full anyway, further events are dropped and
// counted, with one warning in the log.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/input/InputEvent.h"

namespace sf {

class InputQueue {
public:
    static constexpr std::size_t kCapacity = 256; // events per frame

    void PointerDown(std::int64_t pointerId, Vec2 position);
    void PointerMove(std::int64_t pointerId, Vec2 position);
    void PointerUp(std::int64_t pointerId, Vec2 position);
    void PointerCancel(std::int64_t pointerId);
    void MouseButtonDown(MouseButton button, Vec2 position);
    void MouseButtonUp(MouseButton button, Vec2 position);
    void MouseMove(Vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void ScreenSize(int width, int height); // pixels; sizes <= 0 are ignored when applied

    void Push(const InputEvent& event);
    void Clear() noexcept { count = 0; }
    [[nodiscard]] std::span<const InputEvent> events() const noexcept { return {items.data(), count}; }
    [[nodiscard]] std::size_t size() const noexcept { return count; }
    [[nodiscard]] std::uint64_t droppedCount() const noexcept { return dropped; } // since construction

private:
    bool MergeMove(const InputEvent& move) noexcept;

    std::array<InputEvent, kCapacity> items{};
    std::size_t count = 0;
    std::uint64_t dropped = 0;
};

} // namespace sf
