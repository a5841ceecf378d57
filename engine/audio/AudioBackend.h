#pragma once
// The engine's sound device, for the sources the game makes.

#include <memory>

namespace sf {

class AudioDevice;
class AudioOutput;

class AudioBackend {
public:
    // Opened on first use; the silent device when no sound device opens. Never null.
    [[nodiscard]] static AudioDevice& Device();
    // Replaces the device (headless runs and tests install a silent one). Only while no source
    // plays on the old one.
    static void Install(std::unique_ptr<AudioDevice> device);
    // Engine only: the output used from now on; null detaches.
    static void Attach(AudioOutput* output) noexcept;
};

} // namespace sf
