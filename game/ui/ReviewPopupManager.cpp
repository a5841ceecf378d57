/*
 * Shows a short review notice near the bottom of the screen when a chosen level is won. Create
 * builds the canvas with a hidden box and gives its group to the manager; Start subscribes to the
 * level's success, and a matching level runs a routine that fades the notice in, waits and fades
 * it out.
 */
#include "game/ui/ReviewPopupManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/Palette.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {
namespace {

// Kills the group's running fade first, so two tweens don't write the same alpha. The new one
// starts from the value reached, without a jump.
void Fade(ui::CanvasGroup& group, float alpha) {
    ui::CanvasGroup* target = &group;
    Tweens::Kill(group);
    Tweens::To(group, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha,
               ReviewPopupManager::kFadeTime);
}

} // namespace

ReviewPopupManager& ReviewPopupManager::Create(Scene& scene) {
    using ui::UiFactory;
    const Palette& palette = Palette::Current();
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Review Canvas", kSortOrder);
    ReviewPopupManager& manager = canvas.AddComponent<ReviewPopupManager>();
    GameObject& box = UiFactory::CreatePanel(canvas, "Review Notice", {860.0f, 210.0f}, palette.settingsBody);
    ui::RectTransform& rect = ui::RectTransform::Of(box);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 190.0f}); // along the bottom edge, clear of the panels' buttons
    box.GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text& text =
        UiFactory::CreateLabel(box, "Ask", "Enjoying the game?\n<size=44>Rate it in your app store!</size>", 58.0f,
                               {820.0f, 190.0f});
    text.raycastTarget = false;
    ui::CanvasGroup& group = box.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    manager.notice = group;
    return manager;
}

void ReviewPopupManager::Start() {
    if (GameManager* game = GameManager::Instance())
        game->OnLevelSuccess.Subscribe([this](int level) { OpenReviewPopupOnLevelSuccess(level); });
}

void ReviewPopupManager::OpenReviewPopupOnLevelSuccess(int level) {
    // Only an exact match asks: completing a later level does not make up for this one.
    if (level != RemoteConfigManager::GetReviewPopupDisplayLevelNo()) return;
    Log::Info("Review Popup Opened! " + std::to_string(level));
    ++requests;
    StartRoutine(ShowNotice());
}

Routine ReviewPopupManager::ShowNotice() {
    ui::CanvasGroup* group = notice.Get();
    if (!group) co_return;
    Fade(*group, 1.0f);
    // The wait also covers the fade in: 0.3 + 3.5 seconds, which leaves 3.5 at full alpha.
    co_await Wait{kFadeTime + kShownSeconds};
    // Looked up again because the notice may have been destroyed during the wait.
    if (ui::CanvasGroup* shown = notice.Get()) Fade(*shown, 0.0f);
}

} // namespace sf::game
