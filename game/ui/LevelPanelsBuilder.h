#pragma once
// Makes the level's panels on their canvases, laid out on the 1080 × 1920 reference canvas, and
// hands every widget to the UI manager, the upgrades and the weapon unlock bar: what a scene file
// would hold for them. The weapons to unlock and their steps come from content/scenes/unlocks.json.

#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

namespace sf {
class Scene;
} // namespace sf

namespace sf::ui {
class Text;
} // namespace sf::ui

namespace sf::game {

class UIManager;

// One weapon of the unlock bar, by its name in the ladder.
struct UnlockEntry {
    std::string weapon;
    int steps = 1; // won levels it takes, 1..100
    void Fields(JsonFields& f) {
        f.Field("weapon", weapon);
        f.Field("steps", steps);
    }
};

struct UnlockList {
    std::vector<UnlockEntry> unlocks;
    void Fields(JsonFields& f) { f.Field("unlocks", unlocks); }
};

class LevelPanelsBuilder {
public:
    static constexpr int kPanelsSortOrder = 5; // under the HUD: its counter and coins show over the panels
    static constexpr int kStartScreenSortOrder = 12; // over the tap-to-start overlay
    static constexpr int kTransitionSortOrder = 150; // over everything but a playing video

    // `levelLabel` is the start screen's "LEVEL N".
    static UIManager& Build(Scene& scene, ui::Text& levelLabel);
    // The unlock list, bounded; an empty list when the file is missing or unreadable (logged).
    [[nodiscard]] static UnlockList LoadUnlocks(const std::string& contentFolder);
};

} // namespace sf::game
