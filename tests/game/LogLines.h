#pragma once
// Every line logged while it lives, kept off the console.

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace sf::game::test {

class LogLines {
public:
    LogLines() {
        Log::SetConsole(false);
        Log::SetListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() {
        Log::SetListener({});
        Log::SetConsole(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;
};

} // namespace sf::game::test
