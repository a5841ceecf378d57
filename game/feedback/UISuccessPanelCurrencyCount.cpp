/*
 * Shows the level's reward on the success panel as a number counting up from zero. Two game
 * manager events drive it: the level finishing stores the target amount, and the panel opening
 * starts the count after a short delay. The finish event has to come first, because the count uses
 * whatever target is stored when it begins. ShowNumber remembers the last number drawn, which
 * gives the tween its starting value.
 */
#include "game/feedback/UISuccessPanelCurrencyCount.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"

namespace sf::game {

UISuccessPanelCurrencyCount& UISuccessPanelCurrencyCount::Create(GameObject& parent) {
    GameObject& area = ui::UiFactory::CreateRect(parent, "Success Currency Count", {640.0f, 200.0f});
    UISuccessPanelCurrencyCount& display = area.AddComponent<UISuccessPanelCurrencyCount>();
    ui::Image& glow =
        ui::UiFactory::CreateImage(area, "Glow", "glow", {640.0f, 260.0f}, Color(1.0f, 0.85f, 0.3f, 0.5f));
    glow.raycastTarget = false;
    display.countImage = glow;
    ui::Text& text = ui::UiFactory::CreateLabel(area, "Amount", "<sprite=0>0", 110.0f, {640.0f, 200.0f});
    text.raycastTarget = false;
    text.Reserve(48);
    display.countText = text;
    display.line.reserve(48);
    return display;
}

void UISuccessPanelCurrencyCount::Start() {
    GameManager* manager = GameManager::Instance();
    // Without a game manager nothing is subscribed, and the label keeps its initial text until a
    // method is called directly.
    if (!manager) return;
    manager->OnLevelFinished.Subscribe([this] { AssignCurrencyAmountToDisplay(); });
    manager->OnSuccessPanelOpened.Subscribe([this] { AssignCurrencyCount(); });
}

void UISuccessPanelCurrencyCount::AssignCurrencyAmountToDisplay() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    // With no currency manager the target is 0.
    currencyAmountToDisplay = currency ? currency->GetMultipliedTemporaryCurrencyCount() : 0;
}

void UISuccessPanelCurrencyCount::AssignCurrencyCount() {
    Tweens::DelayedCall(scene(), kStartDelay, [this] { CountUp(); }).SetTarget(*this);
}

void UISuccessPanelCurrencyCount::AssignCurrencyCountImage(std::string_view sprite) {
    if (ui::Image* image = countImage.Get()) image->sprite = ui::SpriteKit::Get(sprite);
}

void UISuccessPanelCurrencyCount::CountUp() {
    ShowNumber(0);
    Transform& shape = transform();
    // Ends a shake or scale left from an earlier count, so that two do not pull on the same
    // transform.
    Tweens::Kill(shape);
    Tweens::ShakePosition(shape, kCountTime, 2.0f, 25.0f, 90.0f, true);
    Tweens::Scale(shape, 0.7f, kCountTime);
    Tweens::To(
        *this, [this] { return shown; }, [this](int n) { ShowNumber(n); }, currencyAmountToDisplay,
        kCountTime)
        .OnComplete([this] {
            // The shake and the shrink last as long as the count, so they may still be running
            // here; ending them leaves the scale to the pop.
            Tweens::Kill(transform());
            Tweens::Scale(transform(), 1.2f, 0.4f).SetEase(Ease::OutBack);
            Haptics::Success();
        });
}

void UISuccessPanelCurrencyCount::ShowNumber(int number) {
    shown = number;
    ui::Text* text = countText.Get();
    if (!text) return;
    line.assign("<sprite=0>");
    line += currencyTextPrefix;
    line += Extentions::ToStringShortenedNumber(number, "0.0");
    text->SetText(line);
}

ui::Text* UISuccessPanelCurrencyCount::currencyCountText() const {
    return countText.Get();
}

} // namespace sf::game
