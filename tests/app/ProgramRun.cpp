/*
 * Forks a child, redirects its two output streams into pipes and replaces it with the wanted
 * program. The parent reads both pipes until they close, may signal the child or run an action
 * along the way, and then collects how it ended.
 */
#include "tests/app/ProgramRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace sf::test {

std::vector<std::string> ProgramResult::Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Without a final line break, end is npos and substr cuts the huge count to what is left.
        // "a\nb" gives two lines, "a\n" only one.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

namespace {

[[noreturn]] void BecomeChild(const ProgramRun& run, int outPipe, int errPipe) {
    dup2(outPipe, STDOUT_FILENO);
    dup2(errPipe, STDERR_FILENO);
    for (const auto& [name, value] : run.environment) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // execv wants writable char pointers, so they point into local copies that live until the
    // call.
    std::vector<char*> argv;
    std::string program = run.program.empty() ? std::string(SF_STICKFORGE_PATH) : run.program;
    argv.push_back(program.data());
    std::vector<std::string> args = run.args;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffers inherited from the
    // parent.
    _exit(127);
}

} // namespace

ProgramResult RunProgram(const ProgramRun& run) {
    int outPipe[2], errPipe[2];
    ProgramResult result;
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        BecomeChild(run, outPipe[1], errPipe[1]);
    }
    // The parent must drop its write ends, or reading would never reach the end of the output.
    close(outPipe[1]);
    close(errPipe[1]);

    // Both pipes are watched together, since a child blocks once a pipe nobody reads is full.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    bool signalled = run.signalAfter.empty();
    std::optional<std::chrono::steady_clock::time_point> signalledAt;
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll ignores negative descriptors.
                fds[i].fd = -1;
                --open;
                continue;
            }
            sinks[i]->append(buffer, static_cast<size_t>(n));
        }
        // Searches all output so far, so a text split over two reads is still found.
        if (!signalled && result.out.find(run.signalAfter) != std::string::npos) {
            if (run.signal) kill(child, run.signal);
            if (run.action) run.action();
            signalled = true;
            signalledAt = std::chrono::steady_clock::now();
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (signalledAt)
        result.secondsAfterSignal =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - *signalledAt).count();
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.killedBy = WTERMSIG(status);
    return result;
}

} // namespace sf::test
