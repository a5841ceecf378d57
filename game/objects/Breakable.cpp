#include "game/objects/Breakable.h"

#include "game/core/Extentions.h"

namespace sf::game {

void Breakable::ShowHealth() {
    if (TextLabel3D* label = healthText.Get()) label->SetText(Extentions::ToStringShortenedNumber(health));
}

} // namespace sf::game
