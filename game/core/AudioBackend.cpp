#include "game/core/AudioBackend.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/DefaultClipRecipes.h"

namespace sf::game {
namespace {

// Never destroyed: sources torn down at exit still stop their voices on it.
std::unique_ptr<AudioDevice>& Slot() {
    static auto* slot = new std::unique_ptr<AudioDevice>();
    return *slot;
}

} // namespace

AudioDevice& AudioBackend::Device() {
    std::unique_ptr<AudioDevice>& slot = Slot();
    if (!slot) slot = AudioDevice::Open();
    return *slot;
}

void AudioBackend::Install(std::unique_ptr<AudioDevice> device) { Slot() = std::move(device); }

const std::vector<AudioClip>& AudioBackend::DefaultClips() {
    static const auto* clips = new std::vector<AudioClip>(ClipSynth::RenderAll(DefaultClipRecipes()));
    return *clips;
}

} // namespace sf::game
