#pragma once
// Diagnostic log. Lines may carry the rich-text tags <b> and <color=name|#RRGGBB>: the terminal
// shows them as ANSI colour and bold, the log file gets them stripped.

#include <functional>
#include <string>
#include <string_view>

namespace sf {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Appends every line, tags stripped, to `path`; an empty path closes the file.
    static bool OpenFile(const std::string& path);
    // Terminal output on or off (the headless tests keep it quiet).
    static void SetConsole(bool enabled);
    // Tests observe lines here; the callback receives the stripped text. Empty resets.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static void SetListener(Listener listener);

    // Rich-text conversions, exposed for tests and for the UI.
    [[nodiscard]] static std::string StripTags(std::string_view line);
    [[nodiscard]] static std::string ToAnsi(std::string_view line);
};

} // namespace sf
