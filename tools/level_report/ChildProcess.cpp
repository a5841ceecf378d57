/*
 * Starts a program with both its output streams on one pipe and reads that pipe until it closes,
 * the time runs out or polling fails. The child is then waited for, and its status becomes the
 * exit code. If the pipe or the start fails, Run returns early with the reason as the output and
 * the exit code still -1.
 */
#include "tools/level_report/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sf::levelreport {
namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
    // The overrides go in first, and an inherited entry is added only if none of them has its
    // name. With the override A=2 an inherited A=1 is left out, so no inherited name appears
    // beside its override.
    std::vector<std::string> merged(overrides);
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& o : overrides)
            replaced = replaced || std::string_view(o).substr(0, o.find('=')) == name;
        if (!replaced) merged.emplace_back(text);
    }
    return merged;
}

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// the spawn. The closing null marks the end of the list for the new program.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

void Keep(std::string& output, const char* bytes, size_t count) {
    output.append(bytes, count);
    // Cuts from the front, so the end of the output survives, possibly starting in the middle of a
    // line.
    if (output.size() > ChildProcess::kMaxOutput) output.erase(0, output.size() - ChildProcess::kMaxOutput);
}

int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

} // namespace

ChildResult ChildProcess::Run(const std::vector<std::string>& args,
                              const std::vector<std::string>& environment, double timeoutSeconds) {
    ChildResult result;
    int pipeEnds[2];
    // Close-on-exec keeps the original pipe ends out of the child. The copies that dup2 makes on
    // its standard streams do not inherit the flag and stay open.
    if (args.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.output = args.empty() ? "no program" : std::string("no pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> argTexts(args);
    std::vector<std::string> envTexts = MergedEnvironment(environment);
    std::vector<char*> argv = Pointers(argTexts), envp = Pointers(envTexts);
    pid_t child = -1;
    // posix_spawn does not search PATH, so args[0] has to be a path. It returns the error instead
    // of setting errno.
    const int spawned = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        result.output = args[0] + ": " + std::strerror(spawned);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    char buffer[16384];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        // Waits at most a second at a time, which also keeps the value within an int. After a
        // quiet second or an interrupted call the loop checks the deadline again.
        const int ready = poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) {
            kill(child, SIGKILL);
            break;
        }
        if (ready <= 0) continue;
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // 0 means that every write end is closed and the output is complete.
        if (got <= 0) break;
        Keep(result.output, buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    pid_t waited = -1;
    // Also needed after a kill, as the child stays a zombie until it is waited for. A signal may
    // interrupt the call, hence the loop.
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    result.exitCode = waited < 0 ? -1 : ExitCode(status);
    return result;
}

} // namespace sf::levelreport
