/*
 * Queues weapons with their target images, then renders them in order from a routine begun in
 * Start; Add must come before that routine sizes the pictures.
 */
#include "game/ui/ShopPictures.h"

#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "game/weapons/WeaponIcons.h"

namespace sf::game {

void ShopPictures::Add(const WeaponDef& weapon, ui::Image& target) { jobs.push_back({weapon, target}); }

void ShopPictures::Start() {
    if (SceneRenderer::main()) StartRoutine(Paint());
}

Routine ShopPictures::Paint() {
    pictures.resize(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        co_await NextFrame{};
        std::vector<Image> drawn = WeaponIcons::RenderAll(scene(), {jobs[i].weapon});
        ui::Image* target = jobs[i].target.Get();
        // A target gone by now or an empty render skips this job; the others carry on.
        if (!target || drawn.empty() || drawn.front().width <= 0) continue;
        pictures[i] = std::move(drawn.front());
        target->sprite = Sprite{&pictures[i], 0, 0, pictures[i].width, pictures[i].height};
    }
}

} // namespace sf::game
