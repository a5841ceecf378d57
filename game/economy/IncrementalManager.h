#pragma once
// The four upgrades bought between levels: start stickmen, income, level-end damage and level-end
// range. Each has a stored level, a price table indexed by it, a game-manager event raised per
// level gained and an analytics event. A button whose price the player cannot meet offers a
// rewarded video that grants the upgrade instead. Refusals reach the screen through OnNotice.

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sf::ui {
class Button;
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

enum class IncrementalKind : int { Stickman = 0, Income = 1, Damage = 2, Range = 3 };

class IncrementalManager : public MonoSingleton<IncrementalManager> {
public:
    static constexpr int kKinds = 4;
    static constexpr int kStickmanTableSize = 100;
    static constexpr int kQuadraticTableSize = 250;
    static constexpr int kMostLevel = 1000; // of any upgrade as stored; beyond, a store was tampered with

    // The stored level of an upgrade, held to 0..kMostLevel.
    [[nodiscard]] static int StoredLevel(std::string_view key);

    // The widgets of one upgrade button, supplied by the panel that shows them.
    struct ButtonRefs {
        Ref<ui::Button> button;
        Ref<ui::Text> priceText;
        Ref<ui::Text> levelText;
        Ref<ui::Image> currencyTypeImage;
    };

    std::array<ButtonRefs, kKinds> buttons;
    Ref<Transform> upgradeGroup;      // hidden on the first levels
    Event<std::string_view> OnNotice; // a white refusal notice to show ("Ad not ready.")

    void Start() override { Init(); }
    void Init();
    void UpgradeFirstIncremental(bool isFree) { Upgrade(IncrementalKind::Stickman, isFree); }
    void UpgradeSecondIncremental(bool isFree) { Upgrade(IncrementalKind::Income, isFree); }
    void UpgradeThirdIncremental(bool isFree) { Upgrade(IncrementalKind::Damage, isFree); }
    void UpgradeFourthIncremental(bool isFree) { Upgrade(IncrementalKind::Range, isFree); }
    void Upgrade(IncrementalKind kind, bool isFree);
    void UpdateLevelTexts();
    void UpdatePriceTexts();
    void HandleAffordability();
    void FillIncrementalPrices();

    [[nodiscard]] int level(IncrementalKind kind) const { return State(kind).level; }
    [[nodiscard]] int price(IncrementalKind kind) const; // of the next level
    [[nodiscard]] bool isRewardedAd(IncrementalKind kind) const { return State(kind).isRewardedAd; }
    [[nodiscard]] bool isMaxed(IncrementalKind kind) const;

    // The tables with a price multiplier of `multiplier`, products truncated toward zero.
    [[nodiscard]] static std::vector<int> QuadraticPrices(float multiplier);
    [[nodiscard]] static std::vector<int> StickmanPrices(float multiplier);

private:
    struct UpgradeState {
        std::vector<int> prices;
        int level = 0;
        int rewardedGrant = 1;
        bool isRewardedAd = false;
    };

    [[nodiscard]] UpgradeState& State(IncrementalKind kind) { return upgrades[static_cast<size_t>(kind)]; }
    [[nodiscard]] const UpgradeState& State(IncrementalKind kind) const {
        return upgrades[static_cast<size_t>(kind)];
    }
    void Pay(IncrementalKind kind);
    void WatchForUpgrade(IncrementalKind kind);
    void Gain(IncrementalKind kind, int levels);
    void ShowVideoMode(IncrementalKind kind);
    void ShowPriceMode(IncrementalKind kind);
    void ShowMaxed(IncrementalKind kind);
    void SetPriceText(IncrementalKind kind, const std::string& text);
    void SetLevelText(IncrementalKind kind);

    std::array<UpgradeState, kKinds> upgrades;
};

} // namespace sf::game
