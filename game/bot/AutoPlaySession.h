#pragma once
// What the bot carries from one level's scene to the next: how many levels it is to play and how
// many it has finished. Each scene's AutoPlayer is handed the one session of the run.

namespace sf::game {

class AutoPlaySession {
public:
    explicit AutoPlaySession(int levels = 1) : levelsToPlay(levels < 1 ? 1 : levels) {}

    // Counts a finished level; true when it was the last one to play.
    bool FinishLevel() { return ++levelsFinished >= levelsToPlay; }
    [[nodiscard]] int finished() const noexcept { return levelsFinished; }

private:
    int levelsToPlay = 1;
    int levelsFinished = 0;
};

} // namespace sf::game
