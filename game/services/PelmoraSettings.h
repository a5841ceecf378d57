#pragma once
// The publisher analytics account of the build: the game's identifier and its secret. Both are
// configuration (settings "pelmora_game_id" and "pelmora_game_secret"), never code, and the
// secret is never logged or written with the records.

#include <string>

namespace sf::game {

class PelmoraSettings {
public:
    std::string GameID;
    std::string GameSecret;

    [[nodiscard]] static PelmoraSettings Load(); // from ServiceSettings
    [[nodiscard]] bool isComplete() const noexcept { return !GameID.empty() && !GameSecret.empty(); }
};

} // namespace sf::game
