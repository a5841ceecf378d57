#pragma once
// The sound device of one engine, opened on first use. The engine owns one and destroys it after
// the scenes, whose sources still stop their voices on it; AudioBackend reads it.

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace sf {

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The default device, or the silent one when no sound device opens. Never null.
    [[nodiscard]] AudioDevice& Device();
    // Replaces the device. Only while no source plays on the old one.
    void Install(std::unique_ptr<AudioDevice> replacement);

private:
    std::unique_ptr<AudioDevice> device;
};

} // namespace sf
