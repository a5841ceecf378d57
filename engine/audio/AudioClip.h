#pragma once
// A sound: mono float samples in [-1, 1] at a fixed rate, and the name the game asks for it by.
// Immutable once made. Its id names its data to the audio devices, which keep one buffer per id.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sf {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100; // samples per second of every synthesised clip

    AudioClip() = default; // empty: plays nothing
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    [[nodiscard]] const std::string& name() const noexcept { return clipName; }
    [[nodiscard]] std::span<const float> samples() const noexcept { return data; }
    [[nodiscard]] int sampleRate() const noexcept { return rate; }
    [[nodiscard]] float durationSeconds() const noexcept;
    // Unique per clip made in this process (copies share it); 0 for an empty clip.
    [[nodiscard]] std::uint64_t id() const noexcept { return clipId; }
    [[nodiscard]] bool IsValid() const noexcept { return clipId != 0; }

private:
    std::string clipName;
    std::vector<float> data;
    int rate = kSampleRate;
    std::uint64_t clipId = 0;
};

} // namespace sf
