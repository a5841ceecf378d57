/*
 * Lays out a temporary folder with the level in it, starts the game on it as a child process and
 * clears the folder once the child is gone. A caller has to keep asking IsRunning, since that call
 * is what notices the end, keeps the exit code and lets Start be used again.
 */
#include "tools/designer/PlayTest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/FileWriter.h"

extern char** environ;

namespace sf::designer {
namespace fs = std::filesystem;

PlayTest::~PlayTest() {
    if (child > 0) {
        kill(child, SIGTERM);
        // Waits for the child to be gone before its folder is removed, and leaves no zombie
        // behind.
        waitpid(child, nullptr, 0);
    }
    RemoveFolder();
}

void PlayTest::RemoveFolder() {
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored); // links only: the shipped content stays
    folder.clear();
}

std::string PlayTest::Start(const std::string& gameProgram, const std::string& contentFolder,
                            const std::string& levelText, const std::vector<std::string>& gameFlags) {
    if (child > 0) return "the game is already running";
    std::string pattern = (fs::temp_directory_path() / "stickforge-playtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string("no temporary folder: ") + std::strerror(errno);
    folder = pattern;
    const fs::path content = fs::path(folder) / "content";
    std::error_code error;
    fs::create_directories(content / "LevelsData", error);
    fs::create_directories(fs::path(folder) / "data", error);
    // LevelsData is left out of the links because the folder made above takes its place. Link
    // targets are made absolute, as a relative one would be resolved from the link's own folder.
    for (const auto& entry : fs::directory_iterator(contentFolder, error))
        if (entry.path().filename() != "LevelsData")
            fs::create_symlink(fs::absolute(entry.path()), content / entry.path().filename(), error);
    if (error) {
        RemoveFolder();
        return "cannot prepare the game's content: " + error.message();
    }
    if (std::string written = FileWriter::Write((content / "LevelsData" / "1.json").string(), levelText); !written.empty()) {
        RemoveFolder();
        return written;
    }

    // The arguments go to the game as they are, never through a shell.
    std::vector<std::string> args = {gameProgram,         "--content-dir", content.string(), "--data-dir",
                                     folder + "/data",    "--level",       "1"};
    args.insert(args.end(), gameFlags.begin(), gameFlags.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself, so errno is not consulted.
    const int spawned = posix_spawn(&child, gameProgram.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        child = -1;
        RemoveFolder();
        return gameProgram + ": " + std::strerror(spawned);
    }
    return {};
}

bool PlayTest::IsRunning() {
    if (child <= 0) return false;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) return true;
    // A game ended by a signal gets 128 plus the signal's number, as in a shell: SIGTERM, 15,
    // gives 143.
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    child = -1;
    RemoveFolder();
    return false;
}

} // namespace sf::designer
