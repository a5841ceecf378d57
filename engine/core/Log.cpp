/*
 * Sends one tagged line to up to three outputs: the console, an append-mode file and a listener.
 * Both tag conversions walk the text with the same parser and copy through whatever it does not
 * recognise. Settings and outputs live in one shared state, and the calls that write or change it
 * hold its mutex from start to end, so lines from several threads do not interleave.
 */
#include "engine/core/Log.h"

#include "engine/core/Color.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

namespace sf {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = true;
    Log::Listener listener;
};

// Built on first use, which C++ makes thread-safe, so a log call made from another file's static
// initialiser finds a constructed mutex.
LogState& State() {
    static LogState state;
    return state;
}

struct Tag {
    bool closing = false;
    std::string name;  // "b", "color", "size", ...
    std::string value; // after '=' if any
    size_t length = 0; // characters consumed including < >
};

// Reads a tag that starts exactly at `at`, which must be below text.size(). An unknown name yields
// nothing, so the callers keep the '<' as text and move on by one character: in "x < y > z" the
// body " y " matches no known name and the line stays whole.
std::optional<Tag> ParseTag(std::string_view text, size_t at) {
    if (text[at] != '<') return std::nullopt;
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag;
    tag.length = end - at + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find('=');
    // Without '=' eq is npos, and substr then takes the whole body as the name.
    tag.name = std::string(body.substr(0, eq));
    if (eq != std::string_view::npos) tag.value = std::string(body.substr(eq + 1));
    static const char* known[] = {"b", "i", "color", "size", "sprite"};
    for (const char* k : known)
        if (tag.name == k) return tag;
    return std::nullopt;
}

// Nearest of the 8 basic ANSI colours for a name or #RRGGBB.
int AnsiColour(const std::string& value) {
    struct Named {
        const char* name;
        int code;
    };
    static const Named names[] = {{"black", 30}, {"red", 31},    {"green", 32},  {"yellow", 33},
                                  {"orange", 33}, {"blue", 34},  {"magenta", 35}, {"purple", 35},
                                  {"cyan", 36},  {"white", 37},  {"grey", 90},   {"gray", 90},
                                  {"lime", 92},  {"brown", 33}};
    // Names match exactly, case included. A '#' colour sets one bit for each channel above 0.5: r
    // 1.0, g 0.6, b 0.2 gives 30 + 1 + 2 = 33, yellow.
    for (const Named& n : names)
        if (value == n.name) return n.code;
    // A colour that does not parse is shown white rather than failing the log call.
    if (const std::optional<Color> c = Color::Parse(value); c && value[0] == '#')
        return 30 + (c->r > 0.5f ? 1 : 0) + (c->g > 0.5f ? 2 : 0) + (c->b > 0.5f ? 4 : 0);
    return 37;
}

} // namespace

std::string Log::StripTags(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        if (auto tag = ParseTag(line, i)) {
            i += tag->length;
            continue;
        }
        out += line[i++];
    }
    return out;
}

std::string Log::ToAnsi(std::string_view line) {
    std::string out;
    std::vector<std::string> stack; // active escape codes, innermost last
    // The reset code ends all attributes at once, so the codes still open are sent again after it:
    // closing a colour inside bold must leave the bold on.
    auto reapply = [&] {
        out += "\x1b[0m";
        for (const std::string& code : stack) out += code;
    };
    for (size_t i = 0; i < line.size();) {
        auto tag = ParseTag(line, i);
        if (!tag) {
            out += line[i++];
            continue;
        }
        i += tag->length;
        if (tag->name != "b" && tag->name != "color") continue;
        if (tag->closing) {
            // Pops the innermost code without comparing names, so tags have to be closed in the
            // reverse order of opening.
            if (!stack.empty()) stack.pop_back();
            reapply();
        } else {
            std::string code = tag->name == "b" ? "\x1b[1m" : "\x1b[" + std::to_string(AnsiColour(tag->value)) + "m";
            stack.push_back(code);
            out += code;
        }
    }
    // Keeps colour from running into the next terminal output when a tag was left open; a line
    // that used no codes gets none here.
    if (!stack.empty() || out.find('\x1b') != std::string::npos) out += "\x1b[0m";
    return out;
}

// The listener runs with the mutex held, and std::mutex is not recursive, so a listener must not
// call back into the log.
void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const std::string plain = StripTags(line);
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (s.console) {
        FILE* stream = level == LogLevel::Info ? stdout : stderr;
        // Asked of the chosen stream, since stdout may be redirected while stderr is still a
        // terminal.
        const bool colour = isatty(fileno(stream)) != 0;
        std::fprintf(stream, "%s%s\n", prefix, colour ? ToAnsi(line).c_str() : plain.c_str());
        std::fflush(stream);
    }
    if (s.file.is_open()) {
        s.file << prefix << plain << '\n';
        s.file.flush();
    }
    if (s.listener) s.listener(level, plain);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // std::ofstream::open fails on a stream that is already open, so the former file is closed
    // first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetConsole(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

void Log::SetListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

} // namespace sf
