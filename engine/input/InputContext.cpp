/*
 * Lets the source queue its events before the state reads the queue, so they count in this same
 * frame, then clears the queue so no event is applied twice.
 */
#include "engine/input/InputContext.h"

#include "engine/input/InputSource.h"

namespace sf {

void InputContext::BeginFrame(std::int64_t frame, float time) {
    if (source) source->Feed(queue, frame, time);
    current.BeginFrame(queue);
    queue.Clear();
}

} // namespace sf
