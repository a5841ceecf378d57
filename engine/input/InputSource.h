#pragma once
// Something that produces raw input events for a frame: the platform layer, a test script, a bot.

#include <cstdint>

namespace sf {

class InputQueue;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events of the frame that is starting; `frame` and `time` are that frame's
    // Time::frameCount() and Time::time().
    virtual void Feed(InputQueue& queue, std::int64_t frame, float time) = 0;
};

} // namespace sf
