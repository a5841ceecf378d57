#include "game/weapons/WeaponIcons.h"

#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponModel.h"

#include <algorithm>
#include <map>
#include <string>

namespace sf::game {
namespace {

// The engine frames the model's bounding sphere, which leaves a long weapon small in a square:
// cut the picture down to the square around what was drawn.
Image CropToContent(const Image& picture) {
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y)[3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return picture;
    const int side =
        std::min(std::max(right - left, bottom - top) + 3, std::min(picture.width, picture.height));
    const int x0 = std::clamp((left + right - side) / 2, 0, picture.width - side);
    const int y0 = std::clamp((top + bottom - side) / 2, 0, picture.height - side);
    Image square(side, side);
    for (int y = 0; y < side; ++y)
        std::copy_n(picture.At(x0, y0 + y), static_cast<size_t>(side) * 4, square.At(0, y));
    return square;
}

// A weapon's picture never changes while the game runs, and one costs tens of milliseconds on a
// software renderer: each is made once and reused by every later level.
std::map<std::string, Image, std::less<>>& Cache() {
    static std::map<std::string, Image, std::less<>> pictures;
    return pictures;
}

} // namespace

std::vector<Image> WeaponIcons::RenderAll(Scene& scene, const std::vector<WeaponDef>& weapons) {
    std::vector<Image> pictures(weapons.size());
    SceneRenderer* renderer = SceneRenderer::main();
    if (!renderer) return pictures;
    for (size_t i = 0; i < weapons.size(); ++i) {
        const auto cached = Cache().find(weapons[i].name);
        if (cached != Cache().end()) {
            pictures[i] = cached->second;
        } else if (Render(*renderer, scene, weapons[i], pictures[i])) {
            Cache().emplace(weapons[i].name, pictures[i]);
        }
    }
    return pictures;
}

bool WeaponIcons::Render(SceneRenderer& renderer, Scene& scene, const WeaponDef& weapon, Image& out,
                         int size) {
    // Far below the level, so not even one frame of the camera can show it.
    GameObject& holder = scene.CreateGameObject("Weapon Icon");
    holder.transform().SetPosition({0.0f, -1000.0f, 0.0f});
    WeaponModel::Build(holder, weapon);
    IconShotDef shot;
    shot.width = shot.height = size * 2;            // cropped to about half
    shot.viewDirection = Vec3(-1.0f, -0.25f, 0.3f); // from its right, a little above: muzzle to the right
    shot.padding = 0.0f;
    const bool drawn = renderer.RenderToImage(holder, shot, out);
    holder.SetActive(false);
    scene.Destroy(holder);
    out = drawn ? CropToContent(out) : Image{};
    return drawn;
}

} // namespace sf::game
