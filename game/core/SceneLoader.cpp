/*
 * Runs two routines side by side from Start: one loads the scene "game" and copies its progress to
 * the slider and the percentage, the other cycles the loading text.
 */
#include "game/core/SceneLoader.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Extentions.h"

namespace sf::game {

void SceneLoader::Start() {
    StartRoutine(Load());
    StartRoutine(AnimateText());
}

Routine SceneLoader::Load() {
    loading = SceneManager::LoadSceneAsync("game");
    while (loading && !loading->isDone) {
        // Each widget is looked up again every frame and may be absent; loading goes on without
        // it.
        if (ui::Slider* slider = progressSlider.Get()) slider->SetValue(loading->progress);
        if (ui::Text* text = percentageText.Get()) text->SetText(Extentions::FormatFloat(loading->progress * 100.0f, "0") + "%");
        co_await NextFrame{};
    }
}

Routine SceneLoader::AnimateText() {
    static const char* const frames[] = {"Loading.", "Loading..", "Loading..."};
    // Has no end of its own; one round of the three texts takes 0.9 s.
    for (;;) {
        for (const char* frame : frames) {
            if (ui::Text* text = loadingText.Get()) text->SetText(frame);
            co_await Wait{0.3f};
        }
    }
}

} // namespace sf::game
