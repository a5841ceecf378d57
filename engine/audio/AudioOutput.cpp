/*
 * Opens the default device at the first request, unless Install has already put one in place.
 */
#include "engine/audio/AudioOutput.h"

namespace sf {

AudioOutput::AudioOutput() = default;
AudioOutput::~AudioOutput() = default;

AudioDevice& AudioOutput::Device() {
    if (!device) device = AudioDevice::Open();
    return *device;
}

void AudioOutput::Install(std::unique_ptr<AudioDevice> replacement) { device = std::move(replacement); }

} // namespace sf
