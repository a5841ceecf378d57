#include "engine/input/Input.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/input/InputContext.h"

namespace sf {
namespace {

InputContext* current = nullptr;

InputContext& Context() noexcept {
    assert(current && "make an Engine before reading input");
    return *current;
}

} // namespace

InputQueue& Input::events() noexcept { return Context().events(); }

void Input::SetSource(InputSource* source) noexcept { Context().SetSource(source); }

void Input::BeginFrame() {
    // Input comes first in a frame, before the clock advances: the frame about to run is the
    // next count, and it starts at the play time the last one ended with.
    Context().BeginFrame(Time::frameCount() + 1, Time::time());
}

void Input::Attach(InputContext* context) noexcept { current = context; }

const InputState& Input::state() noexcept { return Context().state(); }

} // namespace sf
