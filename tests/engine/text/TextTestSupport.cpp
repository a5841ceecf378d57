/*
 * Gives the text tests one font, loaded on the first GameFont call, and routes log lines into a
 * recorder's list for as long as that recorder lives.
 */
#include "TextTestSupport.h"

#include <algorithm>

namespace sf::test {

Font& GameFont() {
    static Font font;
    static const bool loaded = font.LoadDefault();
    (void)loaded;
    return font;
}

LogRecorder::LogRecorder() {
    Log::SetConsole(false);
    Log::SetListener([this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
}

LogRecorder::~LogRecorder() {
    // The listener holds this, so it has to go before lines_ is destroyed.
    Log::SetListener({});
    Log::SetConsole(true);
}

bool LogRecorder::Saw(LogLevel level, const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) {
        return line.first == level && line.second.find(part) != std::string::npos;
    });
}

int LogRecorder::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) { return line.first == level; }));
}

} // namespace sf::test
