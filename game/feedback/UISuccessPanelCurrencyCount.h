#pragma once
// The money on the success panel: fixed when the level finishes (the level's money times the
// level-end factor) and counted up from zero when the panel opens, shaking as it counts and
// popping at the end.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace sf::ui {
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

class UISuccessPanelCurrencyCount : public MonoSingleton<UISuccessPanelCurrencyCount> {
public:
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kCountTime = 0.8f;

    // The display (a coin picture and the amount) under `parent`, centred.
    static UISuccessPanelCurrencyCount& Create(GameObject& parent);

    void AssignCurrencyAmountToDisplay(); // the amount: level's money × factor, truncated
    void AssignCurrencyCount();           // counts the shown number up to the amount
    void AssignCurrencyAmount(int count) { currencyAmountToDisplay = count; }
    void AssignCurrencyCountImage(std::string_view sprite); // the picture beside the amount
    void ChangeTextPrefix(std::string_view prefix) { currencyTextPrefix = prefix; }

    [[nodiscard]] int amountToDisplay() const noexcept { return currencyAmountToDisplay; }
    [[nodiscard]] int shownAmount() const noexcept { return shown; }
    [[nodiscard]] ui::Text* currencyCountText() const;

    void Start() override;

private:
    void CountUp();
    void ShowNumber(int number);

    Ref<ui::Image> countImage;
    Ref<ui::Text> countText;
    std::string currencyTextPrefix;
    std::string line; // the shown text, kept so counting does not allocate
    int currencyAmountToDisplay = 0;
    int shown = 0;
};

} // namespace sf::game
