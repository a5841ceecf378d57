#pragma once
// The input of one engine: this frame's state, the raw events waiting for the next frame, and the
// source (a script, a bot) that adds its own. Input reads it.

#include "engine/input/InputQueue.h"
#include "engine/input/InputState.h"

namespace sf {

class InputSource;

class InputContext {
public:
    [[nodiscard]] const InputState& state() const noexcept { return current; }
    [[nodiscard]] InputQueue& events() noexcept { return queue; }
    void SetSource(InputSource* inputSource) noexcept { source = inputSource; } // not owned; null detaches

    // Feeds the source for the frame about to run, applies the queue, empties it.
    void BeginFrame(std::int64_t frame, float time);

private:
    InputState current;
    InputQueue queue;
    InputSource* source = nullptr;
};

} // namespace sf
