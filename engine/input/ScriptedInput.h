#pragma once
// A timeline of touches and key presses that plays itself into the input, for tests and the bot:
//
//   ScriptedInput script;
//   script.Press(AtFrame(2), {270, 300}).DragTo(AtFrame(3), {400, 300}, 10).Release(AtTime(1.0f));
//   Input::SetSource(&script);
//
// Steps fire at the first frame whose frame count (or play time) has reached their trigger, in the
// order they were added. Fingers are numbered 0 to InputState::kMaxTouches - 1 and reach the input
// as pointers with those ids. Building a script allocates; playing it does not.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"

namespace sf {

struct ScriptTrigger {
    bool byTime = false;
    std::int64_t frame = 0; // Time::frameCount(); the first frame is 1
    float time = 0.0f;      // Time::time(), seconds of play
};
[[nodiscard]] constexpr ScriptTrigger AtFrame(std::int64_t frame) noexcept { return {false, frame, 0.0f}; }
[[nodiscard]] constexpr ScriptTrigger AtTime(float seconds) noexcept { return {true, 0, seconds}; }

class ScriptedInput final : public InputSource {
public:
    ScriptedInput& Press(ScriptTrigger at, Vec2 position, int finger = 0);
    // Moves a pressed finger in a straight line over `frames` frames (>= 1), arriving in the last.
    ScriptedInput& DragTo(ScriptTrigger at, Vec2 position, int frames, int finger = 0);
    ScriptedInput& Release(ScriptTrigger at, int finger = 0);
    // Down and up in the same frame.
    ScriptedInput& Tap(ScriptTrigger at, Vec2 position, int finger = 0);
    ScriptedInput& KeyDown(ScriptTrigger at, Key key);
    ScriptedInput& KeyUp(ScriptTrigger at, Key key);
    // Down and up in the same frame.
    ScriptedInput& KeyPress(ScriptTrigger at, Key key);
    ScriptedInput& ScreenSize(ScriptTrigger at, int width, int height);

    void Feed(InputQueue& queue, std::int64_t frame, float time) override;
    // Every step has fired and no drag is under way.
    [[nodiscard]] bool finished() const noexcept;

private:
    enum class StepKind : std::uint8_t { Press, DragTo, Release, Tap, KeyDown, KeyUp, KeyPress, ScreenSize };
    struct Step {
        ScriptTrigger at;
        StepKind kind = StepKind::Press;
        int finger = 0;
        Vec2 position{0.0f, 0.0f};
        int frames = 1;
        Key key = Key::A;
        int width = 0, height = 0;
        bool fired = false;
    };
    struct Finger {
        bool down = false;
        Vec2 position{0.0f, 0.0f};
        Vec2 dragFrom{0.0f, 0.0f}, dragTo{0.0f, 0.0f};
        int dragFrames = 0, dragDone = 0; // a drag is under way while dragDone < dragFrames
    };

    ScriptedInput& Add(const Step& step);
    static bool IsDue(const ScriptTrigger& at, std::int64_t frame, float time) noexcept;
    void AdvanceDrags(InputQueue& queue);
    void AdvanceDrag(std::size_t finger, InputQueue& queue);
    void Fire(const Step& step, InputQueue& queue);
    void Warn(const char* line);

    std::vector<Step> steps;
    std::size_t firstUnfired = 0;
    std::array<Finger, InputState::kMaxTouches> fingers{};
    bool warned = false;
};

} // namespace sf
