#pragma once
// The executable's flags. Parsing is pure: it never prints or exits, so every good and bad form
// is testable. A bad command line gives exactly one message line and exit code 2.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

struct AppOptions {
    bool headless = false;               // no window, no GL; the same frames
    std::optional<std::int64_t> frames;  // stop after this many frames, >= 1
    std::optional<float> fixedDeltaTime; // seconds each frame advances, instead of the wall clock
    std::optional<std::uint64_t> seed;   // of the one random source
    std::string screenshotPath;          // PNG of the last frame; needs a window and --frames
    std::string recordAudioPath;         // WAVE file of the sound; empty: none (headless runs are silent)
    int windowWidth = 540;               // screen units, >= 1
    int windowHeight = 960;
    std::optional<int> level;     // >= 1
    std::string dataDir;          // empty: the user's data folder
    std::string contentDir;       // empty: found beside the executable, installed or in the source tree
    std::string remoteConfigPath; // empty: the data folder's own
    bool autoplay = false;        // a bot plays by touch, through the panels, and ends the run after its levels
    std::optional<int> playLevels; // levels the bot plays in a row, >= 1; needs autoplay
    // "careful" or "player"; with autoplay always set: player with --play-levels, else careful.
    std::string botSkill;
    std::optional<int> bonusLevel; // the bonus level file to play first, >= 1
    std::string demo;              // "top-down" or "rotational": a controller demo instead of the game
    bool creative = false;         // the operator panel for recording footage over every level
    bool help = false;
};

struct CommandLineResult {
    AppOptions options;
    int exitCode = 0;    // 0 when the options are good
    std::string message; // the one line to print when they are not, without a trailing newline
    [[nodiscard]] bool ok() const noexcept { return exitCode == 0; }
};

class CommandLine {
public:
    static constexpr int kUsageError = 2;
    static constexpr float kDefaultHeadlessDeltaTime = 1.0f / 60.0f;

    // `args` without the program name.
    [[nodiscard]] static CommandLineResult Parse(std::span<const std::string_view> args);
    [[nodiscard]] static CommandLineResult Parse(int argc, const char* const* argv);
    // What --help prints, for the program named `program`.
    [[nodiscard]] static std::string Usage(std::string_view program = "stickforge");
};

} // namespace sf
