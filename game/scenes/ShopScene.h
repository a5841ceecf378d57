#pragma once
// Builds the "Shop" scene: the equipped weapon swaying on a stand at the top, its name and skin
// bonus, the unlock and equip buttons, and one row per weapon of the ladder (plain and skinned
// version, each pictured from its model) three to a page, with the way back to the level.

namespace sf {
class Scene;
}

namespace sf::game {

class ShopScene {
public:
    static void Build(Scene& scene);
};

} // namespace sf::game
