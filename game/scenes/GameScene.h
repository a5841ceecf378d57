#pragma once
// Builds the game scene: its managers, the level generator, light, sky and ground, the runner at
// the start of the road with the camera following it, and the level's heads-up display.

namespace sf {
class Scene;
}

namespace sf::game {

class GameScene {
public:
    static void Build(Scene& scene);
};

} // namespace sf::game
