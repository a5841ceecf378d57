/*
 * Binds the game's tunables to their JSON keys, types and fallbacks, so a caller needs no key
 * string. The functions are static and the class holds no state: a call goes to the one
 * RemoteConfig instance, which finds the value or takes the default and clamps numbers. Down to
 * the device-quality keys the functions come in pairs, a Get function that does the read and a
 * second one that forwards to it, so key, default and range stand once per pair. Reads within one
 * frame share one look at the file; reads in different frames may disagree, so code that needs a
 * steady value must keep its own copy.
 */
#pragma once
// Every remotely tunable value and switch of the game, each with its built-in default and, for
// numbers, the range a value is clamped into (a far-off multiplier would break the run, a NaN
// position never ends it). Nothing is cached: each read asks the remote configuration afresh, so
// a change applies at the next read.

#include "game/services/RemoteConfig.h"

namespace sf::game {

class RemoteConfigManager {
public:
    // The arguments after the key are default, min and max, in that order. A 0 in the file is
    // raised to 1, while a string such as "5" has the wrong type and gives the default instead of
    // being clamped.
    [[nodiscard]] static int GetUiFillableOfferedLevel() { return RemoteConfig::GetInstance().GetInt("ui_fillable_offered_level", 1, 1, 100000); }
    [[nodiscard]] static int UiFillableOfferedLevel() { return GetUiFillableOfferedLevel(); }
    // The four rewarded increments share default 1 and range 0 to 100: -3 reads as 0, 250 as 100,
    // and 1.5 is not a whole number, so it gives 1.
    [[nodiscard]] static int GetRewardedStickmanIncrementor() { return RemoteConfig::GetInstance().GetInt("rewarded_stickman_offer", 1, 0, 100); }
    [[nodiscard]] static int RewardedStickmanIncrementor() { return GetRewardedStickmanIncrementor(); }
    [[nodiscard]] static int GetRewardedIncomeIncrementor() { return RemoteConfig::GetInstance().GetInt("rewarded_income_offer", 1, 0, 100); }
    [[nodiscard]] static int RewardedIncomeIncrementor() { return GetRewardedIncomeIncrementor(); }
    [[nodiscard]] static int GetRewardedDamageIncrementor() { return RemoteConfig::GetInstance().GetInt("rewarded_damage_offer", 1, 0, 100); }
    [[nodiscard]] static int RewardedDamageIncrementor() { return GetRewardedDamageIncrementor(); }
    [[nodiscard]] static int GetRewardedRangeIncrementor() { return RemoteConfig::GetInstance().GetInt("rewarded_range_offer", 1, 0, 100); }
    [[nodiscard]] static int RewardedRangeIncrementor() { return GetRewardedRangeIncrementor(); }
    // The key string is what ties this read to the file. The function can be renamed freely, but
    // with a changed key the value already in the file is no longer found and the read gives 3.
    [[nodiscard]] static int GetEarlyFillableOfferLevelCount() { return RemoteConfig::GetInstance().GetInt("fillable_early_unlock_level_count", 3, 0, 1000); }
    [[nodiscard]] static int FillableEarlyUnlockLevelCount() { return GetEarlyFillableOfferLevelCount(); }
    // The ceiling keeps a mistyped delay from hiding the button for good: 600 reads as 60. The
    // pop-up delay further down has its own key and a default of 1, so tuning one leaves the other
    // alone.
    [[nodiscard]] static float GetNoThanksButtonAppearDelay() { return RemoteConfig::GetInstance().GetFloat("no_thanks_button_appear_delay", 3.0f, 0.0f, 60.0f); }
    [[nodiscard]] static float NoThanksButtonAppearDelay() { return GetNoThanksButtonAppearDelay(); }
    [[nodiscard]] static float GetLevelMoneyMultiplier() { return RemoteConfig::GetInstance().GetFloat("level_money_multiplier", 0.5f, 0.0f, 100.0f); }
    [[nodiscard]] static float LevelMoneyMultiplier() { return GetLevelMoneyMultiplier(); }
    // The four price multipliers default to 1, which leaves a multiplied price unchanged. 0 lies
    // inside the range and reaches the caller, so code that divides by one of them has to handle
    // it.
    [[nodiscard]] static float GetStickmanIncrementalPriceMultiplier() { return RemoteConfig::GetInstance().GetFloat("stickman_incremental_price_multiplier", 1.0f, 0.0f, 1000.0f); }
    [[nodiscard]] static float StickmanIncrementalPriceMultiplier() { return GetStickmanIncrementalPriceMultiplier(); }
    [[nodiscard]] static float GetIncomeIncrementalPriceMultiplier() { return RemoteConfig::GetInstance().GetFloat("income_incremental_price_multiplier", 1.0f, 0.0f, 1000.0f); }
    [[nodiscard]] static float IncomeIncrementalPriceMultiplier() { return GetIncomeIncrementalPriceMultiplier(); }
    [[nodiscard]] static float GetDamageIncrementalPriceMultiplier() { return RemoteConfig::GetInstance().GetFloat("damage_incremental_price_multiplier", 1.0f, 0.0f, 1000.0f); }
    [[nodiscard]] static float DamageIncrementalPriceMultiplier() { return GetDamageIncrementalPriceMultiplier(); }
    [[nodiscard]] static float GetRangeIncrementalPriceMultiplier() { return RemoteConfig::GetInstance().GetFloat("range_incremental_price_multiplier", 1.0f, 0.0f, 1000.0f); }
    [[nodiscard]] static float RangeIncrementalPriceMultiplier() { return GetRangeIncrementalPriceMultiplier(); }
    [[nodiscard]] static float GetDamageMultiplierPerLevel() { return RemoteConfig::GetInstance().GetFloat("damage_multiplier_per_level", 0.2f, 0.0f, 100.0f); }
    // Returns the same number as the Get function with no conversion: 0.2 stays 0.2, although the
    // two names differ.
    [[nodiscard]] static float DamageBonusPerLevel() { return GetDamageMultiplierPerLevel(); }
    [[nodiscard]] static float GetLevelEndDamageAndSpeedMultiplier() { return RemoteConfig::GetInstance().GetFloat("level_end_damage_speed_multiplier", 1.0f, 0.0f, 10.0f); }
    [[nodiscard]] static float LevelEndDamageAndSpeedMultiplier() { return GetLevelEndDamageAndSpeedMultiplier(); }
    [[nodiscard]] static float GetPopUpNoThanksButtonAppearDelay() { return RemoteConfig::GetInstance().GetFloat("pop_up_no_thanks_button_appear_delay", 1.0f, 0.0f, 60.0f); }
    [[nodiscard]] static float PopUpNoThanksButtonAppearDelay() { return GetPopUpNoThanksButtonAppearDelay(); }
    // Switches have no range, and a value that is not true or false gives the default. Here that
    // is true, so a 0 or the string "false" leaves the switch on; turning it off takes a plain
    // JSON false.
    [[nodiscard]] static bool GetSkipToShotgunLevel() { return RemoteConfig::GetInstance().GetBool("skip_to_shotgun", true); }
    [[nodiscard]] static bool SkipToShotgun() { return GetSkipToShotgunLevel(); }
    [[nodiscard]] static bool GetEmptyFireEnabled() { return RemoteConfig::GetInstance().GetBool("empty_fire_enabled", false); }
    [[nodiscard]] static bool EmptyFireEnabled() { return GetEmptyFireEnabled(); }
    [[nodiscard]] static bool GetIsLevelShort() { return RemoteConfig::GetInstance().GetBool("is_short_level_enabled", false); }
    [[nodiscard]] static bool IsLevelShort() { return GetIsLevelShort(); }
    [[nodiscard]] static bool GetFillableEarlyUnlockNow() { return RemoteConfig::GetInstance().GetBool("fillable_early_unlock_enabled", true); }
    [[nodiscard]] static bool FillableEarlyUnlock() { return GetFillableEarlyUnlockNow(); }
    [[nodiscard]] static bool GetObstacleKillInstantly() { return RemoteConfig::GetInstance().GetBool("obstacle_kill_instantly", false); }
    [[nodiscard]] static bool ObstaclesKillInstantly() { return GetObstacleKillInstantly(); }
    [[nodiscard]] static bool GetBreakableObstaclesKillInstantly() { return RemoteConfig::GetInstance().GetBool("breakable_obstacles_kill_instantly", false); }
    [[nodiscard]] static bool BreakableObstaclesKillInstantly() { return GetBreakableObstaclesKillInstantly(); }
    [[nodiscard]] static bool GetLevelEndRevive() { return RemoteConfig::GetInstance().GetBool("level_end_revive", true); }
    [[nodiscard]] static bool LevelEndRevive() { return GetLevelEndRevive(); }
    [[nodiscard]] static bool GetLuckySpinEnabled() { return RemoteConfig::GetInstance().GetBool("lucky_spin_popup_enabled", true); }
    [[nodiscard]] static bool LuckySpinEnabled() { return GetLuckySpinEnabled(); }
    [[nodiscard]] static bool GetLaserPopupEnabled() { return RemoteConfig::GetInstance().GetBool("laser_popup_enabled", true); }
    [[nodiscard]] static bool LaserPopupEnabled() { return GetLaserPopupEnabled(); }
    [[nodiscard]] static bool GetStartGunUpgradeEnabled() { return RemoteConfig::GetInstance().GetBool("start_gun_upgrade_popup_enabled", true); }
    [[nodiscard]] static bool StartGunUpgradeEnabled() { return GetStartGunUpgradeEnabled(); }
    // A separate key from the level_money_multiplier number. Neither read looks at the other, so a
    // false here does not change what GetLevelMoneyMultiplier returns.
    [[nodiscard]] static bool GetLevelMoneyMultiplierEnabled() { return RemoteConfig::GetInstance().GetBool("level_money_multiplier_popup_enabled", true); }
    [[nodiscard]] static bool LevelMoneyMultiplierEnabled() { return GetLevelMoneyMultiplierEnabled(); }
    [[nodiscard]] static bool GetIncomeMoneyBundleEnabled() { return RemoteConfig::GetInstance().GetBool("income_money_bundle_popup_enabled", true); }
    [[nodiscard]] static bool IncomeMoneyBundleEnabled() { return GetIncomeMoneyBundleEnabled(); }
    // The range starts at 1, so 0 cannot serve as an off value: it reads as 1.
    [[nodiscard]] static int GetReviewPopupDisplayLevelNo() { return RemoteConfig::GetInstance().GetInt("review_popup_display_levelno", 1, 1, 100000); }
    [[nodiscard]] static int ReviewPopupDisplayLevelNo() { return GetReviewPopupDisplayLevelNo(); }

    // Keys the device-quality manager reads once at its start.
    [[nodiscard]] static float ResolutionMultiplier() { return RemoteConfig::GetInstance().GetFloat("resolution_multiplier", 1.0f, 0.1f, 2.0f); }
    // The floor of 0.1 keeps a zero or negative scale from getting through. It is clamped apart
    // from resolution_multiplier, so nothing here makes the low-end value the smaller of the two.
    [[nodiscard]] static float LowEndResolutionMultiplier() { return RemoteConfig::GetInstance().GetFloat("low_end_resolution_multiplier", 0.75f, 0.1f, 2.0f); }
    [[nodiscard]] static int DrdLowEndRamThreshold() { return RemoteConfig::GetInstance().GetInt("drd_low_end_ram_threshold", 2048, 0, 1000000); }
    [[nodiscard]] static int LowEndFpsThreshold() { return RemoteConfig::GetInstance().GetInt("low_end_fps_threshold", 25, 1, 1000); }
    [[nodiscard]] static float LowQualityFar() { return RemoteConfig::GetInstance().GetFloat("low_quality_far", 120.0f, 1.0f, 100000.0f); }
};

} // namespace sf::game
