/*
 * Stores a clip's samples and numbers each non-empty clip made.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <utility>

namespace sf {
namespace {

std::uint64_t NextClipId() {
    // Starts at 1 because 0 marks an empty clip. Relaxed order is enough, as the ids need only
    // differ.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : clipName(std::move(name)), data(std::move(samples)), rate(sampleRate > 0 ? sampleRate : kSampleRate),
      clipId(data.empty() ? 0 : NextClipId()) {}

float AudioClip::durationSeconds() const noexcept {
    return static_cast<float>(data.size()) / static_cast<float>(rate);
}

} // namespace sf
