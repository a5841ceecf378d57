/*
 * Requests the next scene and runs a coroutine beside it that tweens the image's fill to two
 * random amounts and then to full, over five seconds in all.
 */
#include "game/core/LoadingScreen.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace sf::game {

void LoadingScreen::Start() {
    loading = SceneManager::LoadSceneAsync("Loader");
    StartRoutine(Fill());
}

Routine LoadingScreen::Fill() {
    auto fillTo = [this](float amount) {
        if (ui::Image* image = loadingImage.Get())
            Tweens::To(*image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, amount, 1.5f);
    };
    const float first = Random::Range(0.0f, 0.5f);
    fillTo(first);
    co_await Wait{1.5f};
    // Drawn from first upwards so the bar cannot move back: after 0.3 the target lies between 0.3
    // and 1.
    fillTo(Random::Range(first, 1.0f));
    co_await Wait{1.5f};
    fillTo(1.0f);
    co_await Wait{2.0f};
}

} // namespace sf::game
