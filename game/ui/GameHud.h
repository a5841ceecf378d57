#pragma once
// The game scene's screen-space layer "UICameraSpace": a full-screen first child (home of the
// off-screen arrows), the money counter at the top, the weapon progression strip under it, the
// floating notices and coins, and the tap-to-start overlay on top.

namespace sf {
class Scene;
} // namespace sf

namespace sf::game {

class GameHud {
public:
    static constexpr int kSortOrder = 10; // over the level label
    static constexpr int kNoticesSortOrder = 140; // over the panels and offers

    static void Build(Scene& scene);
};

} // namespace sf::game
