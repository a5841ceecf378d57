#pragma once

namespace sf::game {

// Stored and compared as its integer value.
enum class GameState : int {
    Standby = 0,  // level built and initialised, waiting for the first touch
    Playing = 1,  // the runner moves and the gun may fire
    LevelEnd = 2, // inside the level-end course behind a breakable finish
    Success = 3,
    Fail = 4,
};

[[nodiscard]] const char* ToString(GameState state) noexcept;

} // namespace sf::game
