#pragma once
// Builds creative mode's mouse panel over the game scene: a corner button that opens and closes
// it, and four pages of controls (look, run, weapons, camera and level), each control bound to
// its CreativeManager operation. Also the large cursor.
//
//   CreativeManager& creative = CreativePanel::Build(scene, RunnerTemplate::StartStickman());

#include "engine/scene/Template.h"

#include <string_view>

namespace sf {
class GameObject;
class Scene;
} // namespace sf

namespace sf::game {

class CreativeManager;

class CreativePanel {
public:
    static constexpr int kSortOrder = 30; // over the start screen and the offers, under the notices

    static CreativeManager& Build(Scene& scene, Template startStickman);
    // A page's name as its tab shows it, by page index.
    [[nodiscard]] static std::string_view PageName(int page);
    static constexpr int kPages = 4;
};

} // namespace sf::game
