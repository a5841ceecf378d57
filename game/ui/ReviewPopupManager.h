#pragma once
// Asks the player for a review once they complete the configured level. There is no store on
// the desktop to ask: a small notice on the screen asks instead. It links nowhere, takes no
// touches and goes by itself, so it never stands in the way of play. Nothing is stored: the
// level completed again after a retry asks again.
//
//   ReviewPopupManager::Create(scene);

#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf {
class Scene;
} // namespace sf

namespace sf::ui {
class CanvasGroup;
} // namespace sf::ui

namespace sf::game {

class ReviewPopupManager : public MonoSingleton<ReviewPopupManager> {
public:
    static constexpr int kSortOrder = 20;        // over the level's panels, under the scene change
    static constexpr float kFadeTime = 0.3f;     // seconds in and out
    static constexpr float kShownSeconds = 3.5f; // of play time, fully shown

    Ref<ui::CanvasGroup> notice; // hidden until asked

    static ReviewPopupManager& Create(Scene& scene);

    void Start() override;
    // Listener of the level's success: `level` is the analytics level number.
    void OpenReviewPopupOnLevelSuccess(int level);

    [[nodiscard]] int requestCount() const noexcept { return requests; }

private:
    Routine ShowNotice();

    int requests = 0;
};

} // namespace sf::game
