#pragma once
// Plays a designed level in the game: the game runs as a child process on a content folder of
// its own, where the level is level 1 and everything else links to the shipped content, with a
// fresh data folder so the player's own progress is never touched. Both folders go when it ends.

#include <string>
#include <sys/types.h>
#include <vector>

namespace sf::designer {

class PlayTest {
public:
    PlayTest() = default;
    PlayTest(const PlayTest&) = delete;
    PlayTest& operator=(const PlayTest&) = delete;
    ~PlayTest(); // ends a game still running

    // Empty when the game started; otherwise why not.
    [[nodiscard]] std::string Start(const std::string& gameProgram, const std::string& contentFolder,
                                    const std::string& levelText, const std::vector<std::string>& gameFlags);
    // Whether the game still runs; once it has ended, its exit code is kept.
    [[nodiscard]] bool IsRunning();
    [[nodiscard]] int exitCode() const noexcept { return code; }

private:
    void RemoveFolder();

    pid_t child = -1;
    int code = 0;
    std::string folder;
};

} // namespace sf::designer
