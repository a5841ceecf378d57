#include "engine/input/Input.h"

#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSource.h"

namespace sf {
namespace {

struct Front {
    InputState state;
    InputQueue queue;
    InputSource* source = nullptr;
};

Front& Shared() noexcept {
    static Front front;
    return front;
}

} // namespace

InputQueue& Input::events() noexcept { return Shared().queue; }

void Input::SetSource(InputSource* source) noexcept { Shared().source = source; }

void Input::BeginFrame() {
    Front& front = Shared();
    // Input comes first in a frame, before the clock advances: the frame about to run is the
    // next count, and it starts at the play time the last one ended with.
    if (front.source) front.source->Feed(front.queue, Time::frameCount() + 1, Time::time());
    front.state.BeginFrame(front.queue);
    front.queue.Clear();
}

void Input::Reset() {
    Front& front = Shared();
    front.state.Reset();
    front.queue.Clear();
    front.source = nullptr;
}

const InputState& Input::state() noexcept { return Shared().state; }

} // namespace sf
