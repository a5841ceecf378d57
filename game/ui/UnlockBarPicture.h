#pragma once
// Pictures the weapon the unlock bar fills, one frame after the level is first drawn. The picture
// is first seen on the success panel, and the first one made pays for the renderer's first
// multisampled picture (a tenth of a second and more on a software renderer): made while the level
// is built, it held up the tap-to-start screen. Headless there is no renderer and the bar keeps
// its lock.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class UIFillable;

class UnlockBarPicture : public Component {
public:
    Ref<UIFillable> bar;

    void Start() override;

private:
    Routine Picture();
};

} // namespace sf::game
