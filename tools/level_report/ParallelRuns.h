#pragma once
// Runs many child processes, at most `jobs` at a time, and hands back their results in the order
// the commands were given.

#include "tools/level_report/ChildProcess.h"

#include <functional>
#include <string>
#include <vector>

namespace sf::levelreport {

struct ChildCommand {
    std::vector<std::string> args;        // args[0] is the program
    std::vector<std::string> environment; // "NAME=value" entries over this process's own
    std::string folder; // if not empty: made before the run and removed with all in it after
};

class ParallelRuns {
public:
    // Called (from the worker threads, one call at a time) as each command ends.
    using Progress = std::function<void(size_t done, size_t total)>;

    [[nodiscard]] static std::vector<ChildResult> Run(const std::vector<ChildCommand>& commands, int jobs,
                                                      double timeoutSeconds, const Progress& progress = {});
};

} // namespace sf::levelreport
