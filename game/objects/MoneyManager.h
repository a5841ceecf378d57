#pragma once
// The scene's money manager. Pickups need no setup, so its initialisation, the last of the
// game manager's, has nothing to prepare.

#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class MoneyManager : public MonoSingleton<MoneyManager> {
public:
    void Init() {}
};

} // namespace sf::game
