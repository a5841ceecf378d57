#pragma once
// Runs a built executable (stickforge unless told) as a child process and collects what it printed, so
// tests see exactly what a user sees: the lines, their order and the exit code.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf::test {

struct ProgramRun {
    std::string program = {}; // empty: the built stickforge
    std::vector<std::string> args = {};
    // Variables to set (or, with no value, unset) in the child's environment.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment = {};
    // When standard output first contains this text, send `signal` to the child (none when 0)
    // and run `action` (when given).
    std::string signalAfter = {};
    int signal = 0;
    std::function<void()> action = {};
};

struct ProgramResult {
    int exitCode = -1; // -1 when it did not exit normally
    int killedBy = 0;  // the signal that ended it, 0 when it exited
    double secondsAfterSignal = -1; // from the signal to the end of the child; -1 when none was sent
    std::string out;
    std::string err;

    [[nodiscard]] std::vector<std::string> outLines() const { return Lines(out); }
    [[nodiscard]] std::vector<std::string> errLines() const { return Lines(err); }
    [[nodiscard]] static std::vector<std::string> Lines(const std::string& text);
};

[[nodiscard]] ProgramResult RunProgram(const ProgramRun& run);

} // namespace sf::test
