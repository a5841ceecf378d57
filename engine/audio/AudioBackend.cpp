/*
 * Forwards the static calls to the output last attached. The pointer is not owned, and an output
 * must be attached before Device or Install is used.
 */
#include "engine/audio/AudioBackend.h"

#include <cassert>

#include "engine/audio/AudioOutput.h"

namespace sf {
namespace {

AudioOutput* current = nullptr;

AudioOutput& Output() {
    assert(current && "make an Engine before playing sound");
    return *current;
}

} // namespace

AudioDevice& AudioBackend::Device() { return Output().Device(); }

void AudioBackend::Install(std::unique_ptr<AudioDevice> device) { Output().Install(std::move(device)); }

void AudioBackend::Attach(AudioOutput* output) noexcept { current = output; }

} // namespace sf
