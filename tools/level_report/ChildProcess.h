#pragma once
// Runs a program as a child process, never through a shell, and collects what it printed on
// standard output and error together. A child that outlives its time is killed.

#include <string>
#include <vector>

namespace sf::levelreport {

struct ChildResult {
    int exitCode = -1; // a signal gives 128 + its number; -1 when it could not start
    bool timedOut = false;
    std::string output; // its last kMaxOutput bytes
};

class ChildProcess {
public:
    static constexpr size_t kMaxOutput = 1 << 20;

    // `args[0]` is the program; `environment` holds "NAME=value" entries that replace or add to
    // this process's own.
    [[nodiscard]] static ChildResult Run(const std::vector<std::string>& args,
                                         const std::vector<std::string>& environment, double timeoutSeconds);
};

} // namespace sf::levelreport
