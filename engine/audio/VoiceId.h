#pragma once

#include <cstdint>

namespace sf {

// Names one sound started on an audio device; 0 is none. Once the sound ends and its channel is reused
// the id goes stale: every operation on it is then harmless and reports "not playing".
struct VoiceId {
    std::uint32_t value = 0;
    [[nodiscard]] explicit operator bool() const noexcept { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

} // namespace sf
