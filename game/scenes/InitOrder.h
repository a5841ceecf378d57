#pragma once
// The managers GameManager::Init starts in a game scene, in their fixed order: bonus levels,
// pop-ups, guns, time, UI, environment, weapon-unlock bar, particles, audio, start stickman,
// stickmen, breakables, finish, money. Each step looks its manager up when Init runs; a scene
// without that manager skips it.

#include <functional>
#include <vector>

namespace sf::game {

class InitOrder {
public:
    [[nodiscard]] static std::vector<std::function<void()>> Managers();
};

} // namespace sf::game
