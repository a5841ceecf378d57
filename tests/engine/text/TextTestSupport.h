#pragma once
// Shared by the text tests: the game's font, loaded once, and a recorder of log lines.

#include "engine/core/Log.h"
#include "engine/text/Font.h"

#include <string>
#include <vector>

namespace sf::test {

// DejaVu Sans through fontconfig, as the game loads it. Tests must not rely on what its atlas holds.
Font& GameFont();

// Records log lines while alive and keeps them off the terminal.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    [[nodiscard]] bool Saw(LogLevel level, const std::string& part) const;
    [[nodiscard]] int Count(LogLevel level) const;

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

} // namespace sf::test
