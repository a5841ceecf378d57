#pragma once
// Pictures of the weapons, rendered from each weapon's filled model through the window's
// renderer, for the progression strip and the shop. Headless there is no renderer: every picture
// comes back empty and the callers show no icon.

#include "engine/core/Image.h"

#include <vector>

namespace sf {
class Scene;
class SceneRenderer;
} // namespace sf

namespace sf::game {

struct WeaponDef;

class WeaponIcons {
public:
    static constexpr int kSize = 96; // pixels, square: a strip mark is about 40 pixels on a phone

    // One picture per weapon, in order, through the window's renderer; the models are built in
    // `scene` and destroyed again. Each weapon (by name) is rendered once per run and then reused.
    [[nodiscard]] static std::vector<Image> RenderAll(Scene& scene, const std::vector<WeaponDef>& weapons);
    // A square picture of about `size` pixels, side on with the muzzle to the right, the weapon
    // filling it; false, leaving
    // `out` empty, when the model draws nothing.
    static bool Render(SceneRenderer& renderer, Scene& scene, const WeaponDef& weapon, Image& out,
                       int size = kSize);
};

} // namespace sf::game
