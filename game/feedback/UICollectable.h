#pragma once
// The money counter at the top of the HUD (a coin and the balance) and the coins that fly into
// it: from a point of the world when money is picked up, or in a burst from the success panel's
// money display when the player claims the level's money.

#include "engine/core/Math.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <string_view>

namespace sf::ui {
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

class UICollectable : public MonoSingleton<UICollectable> {
public:
    static constexpr int kClaimCoinCount = 16;

    // The counter, anchored to the top right of `canvas`.
    static UICollectable& Create(GameObject& canvas);

    // One coin from `worldPos` (main camera) to the counter; `collectedAmount` joins the level's
    // money when it lands.
    void Launch(const Vec3& worldPos, int collectedAmount);
    // A burst of coins from the success panel's money display; adds nothing (the panel awards).
    void LaunchClaimMoneyAnimation();
    void UpdateCurrencyText();          // the stored balance
    void UpdateCurrencyTextTemporary(); // the stored balance and the level's money
    void RepositionCurrencyCountArea(); // out of the success panel's way
    void ChangeTextPrefix(std::string_view newTextPrefix) { textPrefix = newTextPrefix; }

    [[nodiscard]] ui::Text* goldText() const;
    [[nodiscard]] ui::Image* goldImage() const;

    void Start() override;

private:
    [[nodiscard]] GameObject& CoinHost() const;
    [[nodiscard]] ui::Image& NewCoin(GameObject& host, const Vec3& worldPixels) const;
    // The coin's last leg: onto the counter over `duration`, punching as it goes.
    void AppendFlyHome(const Sequence& flight, ui::Image& coin, float duration) const;
    // The coin is gone; the counter's coin (if the counter is still there) pulses.
    static void Land(UICollectable* counter, ui::Image& coin);
    void ShowAmount(int amount);
    void PunchCounter();

    Ref<ui::Image> coinIcon;
    Ref<ui::Text> counterText;
    std::string textPrefix;
    std::string line; // the shown text, kept so updates do not allocate
};

} // namespace sf::game
