#pragma once
// Channel bookkeeping shared by the audio backends: which voice id a channel now plays, and which
// channel to take for a new sound.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/VoiceId.h"

namespace sf {

class VoicePool {
public:
    static constexpr std::size_t kMaxChannels = 255;

    explicit VoicePool(std::size_t channels); // clamped to 1..kMaxChannels

    // Takes the first channel for which `isFree(channel)` holds, else the one started longest ago, and
    // gives it a new id (older ids of that channel go stale).
    template <typename IsFree>
    std::size_t Acquire(IsFree&& isFree, VoiceId& id) {
        std::size_t chosen = Oldest();
        for (std::size_t c = 0; c < entries.size(); ++c) {
            if (isFree(c)) {
                chosen = c;
                break;
            }
        }
        id = Renew(chosen);
        return chosen;
    }

    // The channel playing `id`, if the id is still current.
    [[nodiscard]] std::optional<std::size_t> Find(VoiceId id) const noexcept;
    [[nodiscard]] std::size_t size() const noexcept { return entries.size(); }

private:
    struct Entry {
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0; // start order, for taking the oldest
    };
    [[nodiscard]] std::size_t Oldest() const noexcept;
    VoiceId Renew(std::size_t channel) noexcept;

    std::vector<Entry> entries;
    std::uint64_t starts = 0;
};

} // namespace sf
