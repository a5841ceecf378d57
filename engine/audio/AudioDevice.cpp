/*
 * Chooses the backend, ending at the silent device so that callers get one either way, and limits
 * pitch and gain.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Log.h"

namespace sf {

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceDef& def) {
    if (!def.silent) {
        if (auto device = OpenAlAudioDevice::Create(def)) return device;
        Log::Info("audio: playing <b>silently</b>");
    }
    return std::make_unique<NullAudioDevice>(def.voiceCount);
}

float AudioDevice::ClampPitch(float pitch) noexcept { return std::clamp(pitch, kMinPitch, kMaxPitch); }

// There is no upper limit: a gain above 1 makes the clip louder than it was made.
float AudioDevice::ClampGain(float gain) noexcept { return std::max(gain, 0.0f); }

} // namespace sf
