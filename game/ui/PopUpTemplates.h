#pragma once
// Makes the pop-up layer of a level and the templates of every offer, laid out on the 1080 × 1920
// reference canvas in the palette's colours: what a scene file would hold for the pop-up manager.
// Weapon pictures are rendered only when an offer showing one opens.

#include <string>

namespace sf {
class Scene;
} // namespace sf

namespace sf::game {

class PopUpManager;

class PopUpTemplates {
public:
    static constexpr int kSortOrder = 25; // over the start screen, panels and the review notice; under the notices

    static PopUpManager& Build(Scene& scene);
    // Bonus level files shipped under BonusLevelsData/ in `contentFolder`: one offer each.
    [[nodiscard]] static int BonusLevelCount(const std::string& contentFolder);
};

} // namespace sf::game
