#pragma once
// How the bot of --autoplay plays: careful never slips; player slips now and then, as a person
// does (BotMistakes), so a run of levels has its losses and retries.

namespace sf::game {

enum class BotSkill { Careful, Player };

} // namespace sf::game
