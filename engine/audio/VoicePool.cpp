#include "engine/audio/VoicePool.h"

#include <algorithm>

namespace sf {
namespace {

// An id is generation * 256 + channel, generation >= 1, so no id is 0.
constexpr std::uint32_t kChannelSpan = 256;

} // namespace

VoicePool::VoicePool(std::size_t channels) : entries(std::clamp<std::size_t>(channels, 1, kMaxChannels)) {}

std::optional<std::size_t> VoicePool::Find(VoiceId id) const noexcept {
    if (!id) return std::nullopt;
    const std::size_t channel = id.value % kChannelSpan;
    if (channel >= entries.size() || entries[channel].generation != id.value / kChannelSpan)
        return std::nullopt;
    return channel;
}

std::size_t VoicePool::Oldest() const noexcept {
    std::size_t oldest = 0;
    for (std::size_t c = 1; c < entries.size(); ++c)
        if (entries[c].startedAt < entries[oldest].startedAt) oldest = c;
    return oldest;
}

VoiceId VoicePool::Renew(std::size_t channel) noexcept {
    Entry& e = entries[channel];
    // Skip 0 on wrap-around so a fresh id never matches the unused state.
    e.generation = e.generation + 1 < (UINT32_MAX / kChannelSpan) ? e.generation + 1 : 1;
    e.startedAt = ++starts;
    return VoiceId{e.generation * kChannelSpan + static_cast<std::uint32_t>(channel)};
}

} // namespace sf
