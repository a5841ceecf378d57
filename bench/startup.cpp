// The game's start, from launch to its first interactive frame (the tap-to-start screen shown),
// against a bare window with a GL context (bench/bare_window) launched the same way, in
// interleaved rounds on this machine. Each program is timed from its launch until it prints
// the line of its first interactive frame; the game is then asked to quit. Prints the medians
// and their ratio.
//   startup [--rounds N] [--game path/to/stickforge] [--bare path/to/bare_window]
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kReadyLine = "first interactive frame after";
constexpr const char* kFrameLimit = "3600"; // a game that never gets there still ends

struct Args {
    int rounds = 7;
    std::string game;
    std::string bare;
};

Args ParseArgs(int argc, char** argv) {
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    Args args{7, (here / "../app/stickforge").lexically_normal().string(), (here / "bare_window").string()};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--rounds") args.rounds = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--game") args.game = argv[i + 1];
        if (flag == "--bare") args.bare = argv[i + 1];
    }
    return args;
}

// Milliseconds from launching `command` to the line saying its first interactive frame is
// shown, read from its output; negative when it ended without one.
double TimeToReady(std::vector<std::string> command) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (std::string& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const Clock::time_point launched = Clock::now();
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double ready = -1.0;
    if (spawned == 0) {
        FILE* output = fdopen(pipeFds[0], "r");
        std::array<char, 4096> line{};
        while (ready < 0.0 && std::fgets(line.data(), line.size(), output)) {
            if (std::strstr(line.data(), kReadyLine))
                ready = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
        }
        kill(child, SIGTERM); // the game quits cleanly on it; the bare window has ended already
        while (std::fgets(line.data(), line.size(), output)) {
        }
        std::fclose(output);
        waitpid(child, nullptr, 0);
    } else {
        close(pipeFds[0]);
    }
    return ready;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const Args args = ParseArgs(argc, argv);
    std::vector<double> bare, game;
    for (int round = 0; round < args.rounds; ++round) {
        const double bareMs = TimeToReady({args.bare});
        // A new player each time: an empty data folder.
        const fs::path data = fs::temp_directory_path() / ("stickforge-startup-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        const double gameMs = TimeToReady({args.game, "--data-dir", data.string(), "--seed", "7", "--frames", kFrameLimit});
        fs::remove_all(data);
        if (bareMs < 0.0 || gameMs < 0.0) {
            std::fprintf(stderr, "startup: round %d: %s never showed its first interactive frame\n", round,
                         bareMs < 0.0 ? args.bare.c_str() : args.game.c_str());
            return 1;
        }
        bare.push_back(bareMs);
        game.push_back(gameMs);
    }
    const double bareMedian = Median(bare);
    const double gameMedian = Median(game);
    std::printf("startup: bare window %.0f ms, game to its first interactive frame %.0f ms, ratio %.2f (medians of %d interleaved rounds)\n",
                bareMedian, gameMedian, gameMedian / bareMedian, args.rounds);
    return 0;
}
