#pragma once
// The scenes around the game scene: the first loading screen, the "Loader" with its progress
// bar. The shop has a builder of its own (ShopScene).

namespace sf {
class Scene;
}

namespace sf::game {

class LoadingScenes {
public:
    static void BuildLoadingScreen(Scene& scene);
    static void BuildLoader(Scene& scene);
    // The objects that live for the whole run; a scene that brings them again sees the copies
    // remove themselves.
    static void BringPersistentObjects(Scene& scene);
};

} // namespace sf::game
