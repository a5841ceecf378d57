#pragma once
// Builds the game scene: its managers, the level generator, light, sky and ground, the camera
// behind the start of the road and the level's heads-up display.

namespace sf {
class Scene;
}

namespace sf::game {

class GameScene {
public:
    static void Build(Scene& scene);
};

} // namespace sf::game
