#pragma once
// The start screen's way into the bonus levels: a button under the shop button and the panel it
// opens, one bonus-level button per shipped bonus level file with its three looks (locked with
// the level it waits for, a video to unlock, play), and the BonusLevelManager on the panel.

namespace sf {
class GameObject;
} // namespace sf

namespace sf::game {

class UIManager;

class BonusLevelPanelBuilder {
public:
    static constexpr int kButtons = 5; // bonus level files 1..5

    static void Build(GameObject& startScreenCanvas, UIManager& m);
    // The first level file at which button `index` (0-based) stops being locked.
    [[nodiscard]] static int UnlockLevel(int index, bool skipToShotgun);
};

} // namespace sf::game
