#pragma once
// A WAVE file of float samples: what the recorders write and what the sound tools and tests read.
// Writes 32-bit float; reads 32-bit float and 16-bit PCM, plain or extensible format. A file whose
// sizes were never filled in (a recorder that was not closed) does not load.

#include <span>
#include <string>
#include <vector>

namespace sf {

class WavFile {
public:
    WavFile() = default;
    WavFile(std::vector<float> interleaved, int channels, int sampleRate);

    // False (logged) when the file cannot be written.
    [[nodiscard]] bool Save(const std::string& path) const;
    // An empty file and the reason in `error` when the file is missing, truncated or malformed.
    [[nodiscard]] static WavFile Load(const std::string& path, std::string& error);

    [[nodiscard]] bool IsValid() const noexcept { return channelCount > 0 && !data.empty(); }
    [[nodiscard]] int channels() const noexcept { return channelCount; }
    [[nodiscard]] int sampleRate() const noexcept { return rate; }
    [[nodiscard]] std::span<const float> samples() const noexcept { return data; } // interleaved
    [[nodiscard]] std::size_t frameCount() const noexcept;
    [[nodiscard]] float durationSeconds() const noexcept;
    // The channels averaged into one.
    [[nodiscard]] std::vector<float> Mono() const;

private:
    std::vector<float> data;
    int channelCount = 0;
    int rate = 0;
};

} // namespace sf
