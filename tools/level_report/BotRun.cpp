/*
 * Turns the text printed by one game run into its result. A regular expression finds the first
 * level line and its groups become the fields; without such a line the problem text is set
 * instead, and that text alone marks the run as not played.
 */
#include "tools/level_report/BotRun.h"

#include <regex>

namespace sf::levelreport {
namespace {

// FromOutput reads the groups by number: 1 state, 2 money, 3 stickmen, 4 seconds. A new group
// placed before these would shift them.
const std::regex kLevelLine(R"(level: no=\d+ shown=\d+ state=(Success|Fail) money=(-?\d+) balance=-?\d+ )"
                            R"(offer=\S+ stickmen=(\d+) seconds=(\d+(\.\d+)?))");

// The line the bot prints when it gives up ("autoplay: stopped, ..."), else the last line.
std::string LastWords(std::string_view output) {
    std::string last;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        const std::string_view line = output.substr(start, end - start);
        if (line.starts_with("autoplay: stopped")) return std::string(line);
        if (!line.empty()) last = line;
        // After a last line without a newline this passes the end of the output, which ends the
        // loop.
        start = end + 1;
    }
    return last.empty() ? "no output" : last;
}

} // namespace

BotRun BotRun::FromOutput(std::string_view output, int exitCode) {
    BotRun run;
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(output.begin(), output.end(), m, kLevelLine)) {
        run.problem = "no level line (exit code " + std::to_string(exitCode) + "): " + LastWords(output);
        return run;
    }
    run.success = m[1] == "Success";
    run.gained = std::stoi(m[2].str());
    // A Fail line with stickmen=7 still counts 0.
    run.stickmenAtEnd = run.success ? std::stoi(m[3].str()) : 0;
    run.playSeconds = std::stof(m[4].str());
    return run;
}

BotRun BotRun::NotRun(std::string why) {
    BotRun run;
    run.problem = std::move(why);
    return run;
}

} // namespace sf::levelreport
