#pragma once
// The sound device and the synthesised clips, made once and kept for the whole process: scenes
// reload, the device and the clips stay.

#include <memory>
#include <vector>

namespace sf {
class AudioDevice;
class AudioClip;
} // namespace sf

namespace sf::game {

class AudioBackend {
public:
    // Opened on first use; the silent device when no sound device opens. Never null.
    [[nodiscard]] static AudioDevice& Device();
    // Replaces the device (tests install a silent one). Only while no source plays on the old one.
    static void Install(std::unique_ptr<AudioDevice> device);
    // The game's named clips, rendered on first use.
    [[nodiscard]] static const std::vector<AudioClip>& DefaultClips();
};

} // namespace sf::game
