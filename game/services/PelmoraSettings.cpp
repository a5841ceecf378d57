/*
 * Reads the account from the service settings; a missing value becomes an empty string, which
 * isComplete counts as absent.
 */
#include "game/services/PelmoraSettings.h"

#include "game/services/ServiceSettings.h"

namespace sf::game {

PelmoraSettings PelmoraSettings::Load() {
    const ServiceSettings& settings = ServiceSettings::Get();
    return {settings.Find("pelmora_game_id").value_or(""), settings.Find("pelmora_game_secret").value_or("")};
}

} // namespace sf::game
