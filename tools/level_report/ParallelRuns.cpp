/*
 * Shares a list of commands among a fixed set of threads, each running one child process at a time
 * and taking the next command when it ends. Results go into slots sized beforehand, so the order
 * of finishing does not matter.
 */
#include "tools/level_report/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace sf::levelreport {

std::vector<ChildResult> ParallelRuns::Run(const std::vector<ChildCommand>& commands, int jobs,
                                           double timeoutSeconds, const Progress& progress) {
    std::vector<ChildResult> results(commands.size());
    std::atomic<size_t> next{0};
    size_t done = 0;
    std::mutex reporting;
    auto work = [&] {
        // The atomic step gives each index to one worker, and so each result slot has one writer
        // and needs no lock.
        for (size_t i = next++; i < commands.size(); i = next++) {
            const ChildCommand& command = commands[i];
            std::error_code ignored;
            if (!command.folder.empty()) std::filesystem::create_directories(command.folder, ignored);
            results[i] = ChildProcess::Run(command.args, command.environment, timeoutSeconds);
            // Hundreds of runs each leave a data folder of a few megabytes.
            if (!command.folder.empty()) std::filesystem::remove_all(command.folder, ignored);
            // Held during the callback too, so done rises by one from call to call.
            const std::lock_guard lock(reporting);
            ++done;
            if (progress) progress(done, commands.size());
        }
    };
    // No more threads than commands, and none for an empty list; a jobs value below 1 counts as 1.
    const size_t workers = std::min(commands.size(), static_cast<size_t>(std::max(1, jobs)));
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    return results;
}

} // namespace sf::levelreport
