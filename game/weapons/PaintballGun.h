#pragma once
// A paintball gun: every shot paints its target in a colour picked from the gun's palette; the
// ball and its splash wear the same colour.

#include <vector>

#include "engine/core/Color.h"
#include "game/weapons/Gun.h"

namespace sf::game {

class PaintballGun : public Gun {
public:
    Ref<Transform> _magazinePart;
    std::vector<Color> _colors; // picked from uniformly, made opaque; at least one

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
    void Fire(Transform& target) override;

private:
    [[nodiscard]] Color PickColor() const;
    void Splash(GameObject& ball, const Color& color);
};

} // namespace sf::game
