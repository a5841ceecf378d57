/*
 * Saves and loads small wave files, and builds damaged or unusual ones byte by byte to see what
 * WavFile::Load accepts. The damaged cases start from a file that Save wrote and overwrite fields
 * at fixed offsets, so they depend on its header layout. A load that fails gives an invalid
 * WavFile and puts the reason in the error string.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace sf {
namespace {

std::string Temp(const char* name) { return testing::TempDir() + name; }

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place in the machine's byte order, which must be little-endian to match
// the format. The vector must already reach past the offset.
void Put32(std::vector<char>& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST(WavFile, StereoFloatSurvivesARoundTripAndAveragesToMono) {
    const std::string path = Temp("wav_round_trip.wav");
    // Two frames of two channels: (0.5, -0.5) averages to 0 and (0.25, 0.75) to 0.5.
    ASSERT_TRUE(WavFile({0.5f, -0.5f, 0.25f, 0.75f}, 2, 22050).Save(path));
    std::string error;
    const WavFile back = WavFile::Load(path, error);
    ASSERT_TRUE(back.IsValid()) << error;
    EXPECT_EQ(back.channels(), 2);
    EXPECT_EQ(back.sampleRate(), 22050);
    EXPECT_EQ(back.frameCount(), 2u);
    const std::vector<float> mono = back.Mono();
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_FLOAT_EQ(mono[0], 0.0f);
    EXPECT_FLOAT_EQ(mono[1], 0.5f);
}

TEST(WavFile, FilesThatWereNeverFinishedOrAreBrokenDoNotLoad) {
    const std::string good = Temp("wav_good.wav");
    ASSERT_TRUE(WavFile({0.1f, 0.2f, 0.3f}, 1, 8000).Save(good));
    const std::vector<char> bytes = Bytes(good);
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"sizes never filled in", bytes});
    Put32(cases.back().bytes, 4, 0xFFFFFFFFu);
    // Offset 4 holds the RIFF size and offset 40 the data size, given the 44-byte header that Save
    // writes.
    Put32(cases.back().bytes, 40, 0xFFFFFFFFu);
    // Drops the last float sample while the sizes in the header still count it.
    cases.push_back({"cut short", std::vector<char>(bytes.begin(), bytes.end() - 4)});
    cases.push_back({"not a wave", std::vector<char>(bytes.size(), 'x')});
    cases.push_back({"data chunk past the end", bytes});
    // Claims 400 bytes of samples where three floats make 12.
    Put32(cases.back().bytes, 40, 400);
    cases.push_back({"8-bit samples", bytes});
    cases.back().bytes[20] = 1;  // PCM
    cases.back().bytes[34] = 8;  // bits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Temp("wav_broken.wav");
        Write(path, c.bytes);
        // Fresh for each case, so a message left by the one before cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(WavFile::Load(path, error).IsValid());
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(WavFile::Load(Temp("no_such_file.wav"), error).IsValid());
}

// The extensible header a sound device's writer uses, here with 16-bit samples.
TEST(WavFile, ReadsTheExtensibleFormatWith16BitSamples) {
    std::vector<char> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // Appends the lowest byte first, as the format asks, whatever the machine's own order.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(static_cast<char>(v & 0xFF)); b.push_back(static_cast<char>(v >> 8)); };
    // The RIFF size is not known yet; the zero is overwritten once all bytes are in place.
    tag("RIFF"); u32(0); tag("WAVE");
    // A 40-byte format chunk: the extensible tag, one channel, 8,000 Hz, 16,000 bytes a second, 2
    // bytes a frame and 16 bits, then 22 more bytes of extension with the valid bits, the channel
    // mask and the sub-format.
    tag("fmt "); u32(40); u16(0xFFFE); u16(1); u32(8000); u32(16000); u16(2); u16(16); u16(22); u16(16); u32(4);
    u16(1); // the sub-format's first two bytes: PCM
    // The rest of the 16-byte sub-format stays zero, so the file loads only if the first two bytes
    // decide the format.
    for (int i = 0; i < 14; ++i) b.push_back(0);
    tag("data"); u32(4); u16(16384); u16(static_cast<std::uint16_t>(-16384));
    // The size leaves out the eight bytes of the RIFF tag and the size field itself.
    Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    const std::string path = Temp("wav_extensible.wav");
    Write(path, b);
    std::string error;
    const WavFile wav = WavFile::Load(path, error);
    ASSERT_TRUE(wav.IsValid()) << error;
    ASSERT_EQ(wav.samples().size(), 2u);
    // 16-bit samples are scaled by 32,768, so 16384 becomes 0.5.
    EXPECT_FLOAT_EQ(wav.samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(wav.samples()[1], -0.5f);
}

} // namespace
} // namespace sf
