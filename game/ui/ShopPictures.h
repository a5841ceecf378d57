#pragma once
// Paints the shop rows' weapon pictures, rendered from the 3D models, one a frame, so the shop
// opens at once and fills in; the rows on the first page come first. Headless there is no
// renderer and the rows keep their plain look.

#include "engine/core/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/WeaponDef.h"

#include <vector>

namespace sf::ui {
class Image;
} // namespace sf::ui

namespace sf::game {

class ShopPictures : public Component {
public:
    // `weapon` pictured into `target` (which keeps its colour, so a locked row stays dark).
    void Add(const WeaponDef& weapon, ui::Image& target);

    void Start() override;

private:
    struct Job {
        WeaponDef weapon;
        Ref<ui::Image> target;
    };
    Routine Paint();

    std::vector<Job> jobs;
    std::vector<Image> pictures; // sized once, so the sprites' pointers hold
};

} // namespace sf::game
