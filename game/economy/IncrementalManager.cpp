/*
 * Runs four upgrades that are bought with money or earned by watching a video. Init loads prices,
 * stored levels and video rewards, then HandleAffordability decides for each button whether it
 * shows a price, a video or MAX. That decision is kept in isRewardedAd, and Upgrade follows it
 * without checking the balance again. Both routes end in Gain, which raises and stores the level,
 * tells the game and runs HandleAffordability once more, so the buttons follow the new price and
 * balance.
 */
#include "game/economy/IncrementalManager.h"

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

struct UpgradeNames {
    // Key of the saved level in Prefs; a changed string would leave players' existing levels
    // behind.
    std::string_view storedLevel;
    std::string_view tapped, finished, failed; // video mode analytics
    std::string_view source;                   // of the purchase's transaction
    std::string_view gained;                   // analytics on every gain
    bool judgedWithLevelMoney;                 // affordability counts the level's money too
};

// The damage upgrade's finished and failed names lack the "incremental" its tapped name has.
constexpr std::array<UpgradeNames, IncrementalManager::kKinds> kNames{{
    {"StickmanIncrementalLevel", "rewarded_video_button_stickman_incremental_tapped",
     "rewarded_video_button_stickman_incremental_finished_watching",
     "rewarded_video_button_stickman_incremental_failed_watching", "stickman_incremental",
     "stickman_count_upgraded", false},
    {"IncomeIncrementalLevel", "rewarded_video_button_income_incremental_tapped",
     "rewarded_video_button_income_incremental_finished_watching",
     "rewarded_video_button_income_incremental_failed_watching", "income_incremental", "income_upgraded",
     false},
    {"EndDamageIncrementalLevel", "rewarded_video_button_damage_incremental_tapped",
     "rewarded_video_button_damage_finished_watching", "rewarded_video_button_damage_failed_watching",
     "damage_incremental", "level_end_damage_upgraded", true},
    {"EndRangeIncrementalLevel", "rewarded_video_button_range_incremental_tapped",
     "rewarded_video_button_range_incremental_finished_watching",
     "rewarded_video_button_range_incremental_failed_watching",
     "range_incremental", "level_end_range_upgraded", true},
}};

const UpgradeNames& NamesOf(IncrementalKind kind) {
    // The enum value is the row number, so kNames must keep the order of IncrementalKind. The
    // buttons array is indexed the same way.
    return kNames[static_cast<size_t>(kind)];
}

constexpr std::array<IncrementalKind, IncrementalManager::kKinds> kAll{
    IncrementalKind::Stickman, IncrementalKind::Income, IncrementalKind::Damage, IncrementalKind::Range};

int Balance() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    // Without a currency manager the balance counts as 0, which turns any upgrade with a positive
    // price into a video offer.
    return currency ? currency->GetCurrencyCount() : 0;
}

int BalanceAndLevelMoney() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return currency ? currency->GetSumCurrencyCount() : 0;
}

void RaiseGained(IncrementalKind kind) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    switch (kind) {
    case IncrementalKind::Stickman:
        gm->OnStickmanCountUpgraded.Raise();
        break;
    case IncrementalKind::Income:
        gm->OnIncomeUpgraded.Raise();
        break;
    case IncrementalKind::Damage:
        gm->OnDamageUpgraded.Raise();
        break;
    case IncrementalKind::Range:
        gm->OnRangeUpgraded.Raise();
        break;
    }
}

} // namespace

std::vector<int> IncrementalManager::QuadraticPrices(float multiplier) {
    std::vector<int> prices;
    prices.reserve(kQuadraticTableSize);
    // The step b grows by 6 each time, giving 5, 11, 23, 41, 65. The multiplier scales each output
    // and does not feed back into a: at 2 the list starts 10, 22, 46.
    int a = 5, b = 6; // a(k) = 5 + 3k(k + 1)
    for (int k = 0; k < kQuadraticTableSize; ++k) {
        prices.push_back(CurrencyManager::Truncate(multiplier * static_cast<float>(a)));
        a += b;
        b += 6;
    }
    return prices;
}

std::vector<int> IncrementalManager::StickmanPrices(float multiplier) {
    std::vector<int> prices;
    prices.reserve(kStickmanTableSize);
    float d = 50.0f, c = 25.0f, g = 1.8f;
    for (int k = 0; k < kStickmanTableSize; ++k) {
        prices.push_back(CurrencyManager::Truncate(multiplier * d));
        // The growth factor sinks toward 1, so prices rise more gently later. At multiplier 1 the
        // list starts 50, 131, 311: 1.8 becomes about 1.758, times 25 + 50 gives 131.8, cut to
        // 131. The cut value goes into the next round, so moving the truncation would shift later
        // prices.
        g = std::pow(g, 0.96f);
        d = static_cast<float>(CurrencyManager::Truncate(g * (c + d)));
        c += 25.0f;
    }
    return prices;
}

void IncrementalManager::Init() {
    const SceneController* controller = SceneController::Instance();
    // With no scene controller the level counts as 1, which hides the group.
    const int level = controller ? controller->levelNoText : 1;
    const bool hidden = level == 1 || (RemoteConfigManager::SkipToShotgun() && level <= 5);
    // Hidden by scale alone; the rest of Init still runs, so levels and prices are valid on early
    // levels too.
    if (Transform* group = upgradeGroup.Get(); group && hidden) group->SetLocalScale(Vec3(0.0f));
    FillIncrementalPrices();
    UpdateLevelTexts();
    UpdatePriceTexts();
    // The rewards must be known before HandleAffordability, which writes them on the video
    // buttons.
    State(IncrementalKind::Stickman).rewardedGrant = RemoteConfigManager::RewardedStickmanIncrementor();
    State(IncrementalKind::Income).rewardedGrant = RemoteConfigManager::RewardedIncomeIncrementor();
    State(IncrementalKind::Damage).rewardedGrant = RemoteConfigManager::RewardedDamageIncrementor();
    State(IncrementalKind::Range).rewardedGrant = RemoteConfigManager::RewardedRangeIncrementor();
    HandleAffordability();
}

void IncrementalManager::FillIncrementalPrices() {
    State(IncrementalKind::Stickman).prices =
        StickmanPrices(RemoteConfigManager::StickmanIncrementalPriceMultiplier());
    State(IncrementalKind::Income).prices =
        QuadraticPrices(RemoteConfigManager::IncomeIncrementalPriceMultiplier());
    State(IncrementalKind::Damage).prices =
        QuadraticPrices(RemoteConfigManager::DamageIncrementalPriceMultiplier());
    State(IncrementalKind::Range).prices =
        QuadraticPrices(RemoteConfigManager::RangeIncrementalPriceMultiplier());
}

int IncrementalManager::price(IncrementalKind kind) const {
    const UpgradeState& s = State(kind);
    if (s.prices.empty()) return 0;
    // A stored level may lie beyond the table, so the index is held to the last entry.
    return s.prices[static_cast<size_t>(std::clamp(s.level, 0, static_cast<int>(s.prices.size()) - 1))];
}

bool IncrementalManager::isMaxed(IncrementalKind kind) const {
    const UpgradeState& s = State(kind);
    // The last entry marks the end and is not for sale: with 3 prices, levels 0 and 1 can be
    // bought and level 2 is maxed. An empty table counts as maxed.
    return s.level >= static_cast<int>(s.prices.size()) - 1;
}

int IncrementalManager::StoredLevel(std::string_view key) { return Prefs::GetIntInRange(key, 0, 0, kMostLevel); }

void IncrementalManager::UpdateLevelTexts() {
    for (IncrementalKind kind : kAll) {
        // Others add to the stored levels too (skin rewards, creative mode).
        State(kind).level = StoredLevel(NamesOf(kind).storedLevel);
        SetLevelText(kind);
    }
}

// Needs the levels from UpdateLevelTexts and the filled tables, since price looks up one in the
// other.
void IncrementalManager::UpdatePriceTexts() {
    for (IncrementalKind kind : kAll)
        SetPriceText(kind, "$" + std::to_string(price(kind)));
}

void IncrementalManager::Upgrade(IncrementalKind kind, bool isFree) {
    // A free upgrade skips the cap check, the payment and the video; Gain still stops it at the
    // end of the table.
    if (isFree) {
        Gain(kind, 1);
        return;
    }
    if (isMaxed(kind)) return;
    if (State(kind).isRewardedAd) {
        WatchForUpgrade(kind);
        return;
    }
    // Pay has to come first: it looks up the price by the current level, which Gain raises.
    Pay(kind);
    Gain(kind, 1);
}

void IncrementalManager::Pay(IncrementalKind kind) {
    const int cost = price(kind);
    // A negative add is used because it also raises the update event, which DecreaseCurrencyCount
    // does not. For damage and range the balance can drop below zero here, as the level's money
    // helped to judge the price but is not charged.
    if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddCurrencyCount(-cost);
    Pelmora::Transaction("money", GameManager::AnalyticsLevel(), -cost, Balance(),
                         std::string(NamesOf(kind).source));
}

void IncrementalManager::WatchForUpgrade(IncrementalKind kind) {
    // Refers into the constant table, so the callbacks can keep the reference after this function
    // returns.
    const UpgradeNames& names = NamesOf(kind);
    AdManager* ads = AdManager::Instance();
    if (ads && QMAdvertisementManager::Instance().isRewardedVideoAvailable()) {
        // The video may outlast the scene, so the callbacks hold a Ref and look the manager up
        // again. If it is gone, a finished video grants nothing and sends no event.
        const Ref<IncrementalManager> self(*this);
        ads->ShowRewarded(
            [self, kind, &names] {
                IncrementalManager* manager = self.Get();
                if (!manager) return;
                manager->Gain(kind, manager->State(kind).rewardedGrant);
                Pelmora::Event(std::string(names.finished), GameManager::AnalyticsLevel());
            },
            [self, &names] {
                if (IncrementalManager* manager = self.Get()) manager->OnNotice.Raise("Ad Not Loaded.");
                Pelmora::Event(std::string(names.failed), GameManager::AnalyticsLevel());
            });
    } else {
        OnNotice.Raise("Ad not ready.");
    }
    // Sent for every tap, including when no video was ready.
    Pelmora::Event(std::string(names.tapped), GameManager::AnalyticsLevel());
}

void IncrementalManager::Gain(IncrementalKind kind, int levels) {
    UpgradeState& s = State(kind);
    if (ui::Button* button = buttons[static_cast<size_t>(kind)].button.Get()) {
        // Ends a punch still running from an earlier tap, so the new one starts from the resting
        // scale.
        Tweens::Complete(button->transform());
        Tweens::PunchScale(button->transform(), Vec3(0.1f), 0.2f, 0.0f, 0.0f);
    }
    const int previous = s.level;
    // The table has no price past its end.
    s.level = std::min(s.level + levels, static_cast<int>(s.prices.size()) - 1);
    // Written here because HandleAffordability leaves an affordable stickman or income button
    // untouched; for the other cases it replaces this text.
    SetPriceText(kind, "$" + std::to_string(price(kind)));
    SetLevelText(kind);
    // Saved before RaiseGained, so a listener that reads the stored level finds the new one.
    Prefs::SetInt(NamesOf(kind).storedLevel, s.level);
    Haptics::Medium();
    HandleAffordability();
    RaiseGained(kind);
    Pelmora::Event(std::string(NamesOf(kind).gained), GameManager::AnalyticsLevel(),
                   Params::New().Set("previous_level", previous).Set("new_level", s.level));
}

void IncrementalManager::HandleAffordability() {
    for (IncrementalKind kind : kAll) {
        // Damage and range may count money picked up in this level; stickman and income count the
        // saved balance alone.
        const bool affordable =
            (NamesOf(kind).judgedWithLevelMoney ? BalanceAndLevelMoney() : Balance()) >= price(kind);
        if (!affordable)
            ShowVideoMode(kind);
        else if (NamesOf(kind).judgedWithLevelMoney)
            ShowPriceMode(kind); // a video button of the first two stays one until the scene ends
    }
    // Clears the debt an upgrade paid partly with level money leaves: balance 30 and pool 40 cover
    // a price of 41, and the balance of -11 becomes 0. It runs after the loop, so the next price
    // was judged with 29.
    if (CurrencyManager* currency = CurrencyManager::Instance(); currency && currency->GetCurrencyCount() < 0)
        currency->SetCurrencyCount(0);
    // Goes last because it overrides the icon and text that either mode has just set.
    for (IncrementalKind kind : kAll)
        if (isMaxed(kind)) ShowMaxed(kind);
}

void IncrementalManager::ShowVideoMode(IncrementalKind kind) {
    UpgradeState& s = State(kind);
    if (ui::Image* image = buttons[static_cast<size_t>(kind)].currencyTypeImage.Get())
        image->sprite = ui::SpriteKit::Get("video");
    // A reward of 1 shows FREE!, a reward of 3 shows +3 LVL.
    SetPriceText(kind, s.rewardedGrant == 1 ? "FREE!" : "+" + std::to_string(s.rewardedGrant) + " LVL");
    s.isRewardedAd = true;
}

void IncrementalManager::ShowPriceMode(IncrementalKind kind) {
    // Undoes the lock that ShowMaxed puts on the button.
    if (ui::Button* button = buttons[static_cast<size_t>(kind)].button.Get()) button->interactable = true;
    if (ui::Image* image = buttons[static_cast<size_t>(kind)].currencyTypeImage.Get())
        image->sprite = ui::SpriteKit::Get("coin");
    SetPriceText(kind, "$" + std::to_string(price(kind)));
    State(kind).isRewardedAd = false;
}

void IncrementalManager::ShowMaxed(IncrementalKind kind) {
    // Leaves isRewardedAd alone; Upgrade tests isMaxed before it looks at that flag.
    if (ui::Button* button = buttons[static_cast<size_t>(kind)].button.Get()) button->interactable = false;
    if (ui::Image* image = buttons[static_cast<size_t>(kind)].currencyTypeImage.Get())
        image->sprite = ui::SpriteKit::Get("lock");
    SetPriceText(kind, "MAX");
}

void IncrementalManager::SetPriceText(IncrementalKind kind, const std::string& text) {
    if (ui::Text* label = buttons[static_cast<size_t>(kind)].priceText.Get()) label->SetText(text);
}

void IncrementalManager::SetLevelText(IncrementalKind kind) {
    // Levels are stored from 0 and shown from 1, so a new player sees LVL 1.
    if (ui::Text* label = buttons[static_cast<size_t>(kind)].levelText.Get())
        label->SetText("LVL " + std::to_string(State(kind).level + 1));
}

} // namespace sf::game
