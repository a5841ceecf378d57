/*
 * Converts between interleaved float samples and the bytes of a RIFF/WAVE file. Save builds the
 * header and samples in memory and writes them in one go. Load reads the entire file, checks the
 * outer tags and size, then walks the chunks, remembering the format until the sample chunk
 * arrives and can be decoded with it. Both sides handle header numbers byte by byte, low byte
 * first, through the small Put and Get helpers.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace sf {
namespace {

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Low byte first, as RIFF requires: 0x1234 is stored as 34 12.
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Does no bounds check, so the caller must know that `at + bytes` lies within the data. The cast
// to unsigned char stops bytes from 0x80 up from sign-extending over the higher ones.
std::uint32_t Get(const std::vector<char>& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

bool TagAt(const std::vector<char>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

// Zero channels or rate means that no usable format chunk has been read yet; Load tests for that
// before it decodes samples.
struct Format {
    std::uint16_t tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
};

} // namespace

WavFile::WavFile(std::vector<float> interleaved, int channels, int sampleRate)
    : data(std::move(interleaved)), channelCount(channels), rate(sampleRate) {}

// Whole frames only: 7 stereo samples make 3 frames, and Mono then ignores the odd one.
std::size_t WavFile::frameCount() const noexcept {
    return channelCount > 0 ? data.size() / static_cast<std::size_t>(channelCount) : 0;
}

float WavFile::durationSeconds() const noexcept {
    return rate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(rate) : 0.0f;
}

// Without channels frameCount is 0, so the loop that divides by n does not run.
std::vector<float> WavFile::Mono() const {
    std::vector<float> mono(frameCount());
    const auto n = static_cast<std::size_t>(channelCount);
    for (std::size_t f = 0; f < mono.size(); ++f) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < n; ++c) sum += data[f * n + c];
        mono[f] = sum / static_cast<float>(n);
    }
    return mono;
}

bool WavFile::Save(const std::string& path) const {
    const auto bytes = static_cast<std::uint32_t>(data.size() * sizeof(float));
    std::vector<char> out;
    out.reserve(44 + bytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8 make 36.
    // Load compares the same sum with the real file length.
    Put32(out, 36 + bytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFloat);
    Put16(out, static_cast<std::uint16_t>(channelCount));
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * channelCount) * 4);
    Put16(out, static_cast<std::uint16_t>(channelCount * 4));
    Put16(out, 32);
    PutTag(out, "data");
    Put32(out, bytes);
    // Copies the floats as they lie in memory, which matches the file's byte order on a
    // little-endian machine.
    const auto* raw = reinterpret_cast<const char*>(data.data());
    out.insert(out.end(), raw, raw + bytes);
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Also catches a failed open, since writing to a failed stream does nothing and leaves it
    // failed.
    if (!file) {
        Log::Warning("audio: cannot write " + path);
        return false;
    }
    return true;
}

WavFile WavFile::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return {};
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!TagAt(in, 0, "RIFF") || !TagAt(in, 8, "WAVE")) {
        error = "not a WAVE file";
        return {};
    }
    // The tag check at offset 8 has proved at least 12 bytes, so the subtraction cannot wrap.
    if (Get(in, 4, 4) != in.size() - 8) {
        error = "the RIFF size does not match the file (never closed?)";
        return {};
    }
    Format format;
    for (std::size_t at = 12; at + 8 <= in.size();) {
        const std::uint32_t size = Get(in, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared with the bytes left rather than by adding to `body`, so a huge size cannot
        // overflow. The loop condition keeps `body` within the file.
        if (size > in.size() - body) {
            error = "a chunk runs past the end of the file";
            return {};
        }
        if (TagAt(in, at, "fmt ") && size >= 16) {
            format = {.tag = static_cast<std::uint16_t>(Get(in, body, 2)),
                      .channels = static_cast<std::uint16_t>(Get(in, body + 2, 2)),
                      .bits = static_cast<std::uint16_t>(Get(in, body + 14, 2)),
                      .rate = Get(in, body + 4, 4)};
            // The extensible form names the real format in the first two bytes of its sub-format.
            if (format.tag == kExtensible && size >= 26) format.tag = static_cast<std::uint16_t>(Get(in, body + 24, 2));
        } else if (TagAt(in, at, "data")) {
            // Samples that come before their format cannot be decoded, so the walk ends in the
            // error below the loop.
            if (format.channels == 0 || format.rate == 0) break;
            std::vector<float> samples;
            if (format.tag == kFloat && format.bits == 32) {
                samples.resize(size / 4);
                std::memcpy(samples.data(), in.data() + body, samples.size() * 4);
            } else if (format.tag == kPcm && format.bits == 16) {
                samples.resize(size / 2);
                // Going through int16_t restores the sign; dividing by 32768 maps -32768 to -1 and
                // 32767 to just under 1.
                for (std::size_t i = 0; i < samples.size(); ++i)
                    samples[i] = static_cast<float>(static_cast<std::int16_t>(Get(in, body + 2 * i, 2))) / 32768.0f;
            } else {
                error = "samples neither 32-bit float nor 16-bit PCM";
                return {};
            }
            return WavFile(std::move(samples), format.channels, static_cast<int>(format.rate));
        }
        // Chunks are padded to an even length that the size field does not count: a size of 5
        // moves on by 6.
        at = body + size + (size & 1);
    }
    error = "no format or no samples";
    return {};
}

} // namespace sf
