#pragma once
// Collects the error lines logged while it lives, with the console kept quiet.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace sf {

class LogCapture {
public:
    LogCapture() {
        Log::SetConsole(false);
        Log::SetListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        Log::SetListener({});
        Log::SetConsole(true);
    }
    std::vector<std::string> errors;
};

} // namespace sf
