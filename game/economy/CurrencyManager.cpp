/*
 * Keeps the stored balance and the level's pool within int range and announces changes through
 * events. Changes to the balance pass through Store, which updates memory and Prefs together; the
 * pool lives in memory alone until the award turns it into balance.
 */
#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"

namespace sf::game {
namespace {
constexpr const char* kCurrencyKey = "CurrencyCount";
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();
} // namespace

int CurrencyManager::SaturatingAdd(int a, long long b) {
    // For int-sized amounts the 64-bit sum cannot wrap before the clamp: the largest int plus 1
    // stays the largest int.
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, kIntMin, kIntMax));
}

int CurrencyManager::Truncate(float value) {
    // NaN would pass through the clamp and make the cast undefined; infinities stop at the int
    // limits.
    if (std::isnan(value)) return 0;
    // Compared in double: float cannot hold the int limits exactly.
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
}

void CurrencyManager::Init() { currencyCount = Prefs::GetInt(kCurrencyKey, 0); }

void CurrencyManager::Store(int count) {
    currencyCount = count;
    Prefs::SetInt(kCurrencyKey, currencyCount);
}

void CurrencyManager::SetCurrencyCount(int count) {
    Store(count);
    OnCurrencyCountUpdated.Raise();
}

void CurrencyManager::AddCurrencyCount(int count) {
    Store(SaturatingAdd(currencyCount, count));
    OnCurrencyCountUpdated.Raise();
}

void CurrencyManager::DecreaseCurrencyCount(int count) {
    // Widened before the minus, since the lowest int has no positive int counterpart.
    Store(SaturatingAdd(currencyCount, -static_cast<long long>(count)));
}

int CurrencyManager::GetSumCurrencyCount() const { return SaturatingAdd(currencyCount, temporaryCollectedCount); }

void CurrencyManager::AddTemporaryCurrency(int count) {
    temporaryCollectedCount = SaturatingAdd(temporaryCollectedCount, count);
    if (GameManager* gm = GameManager::Instance()) gm->OnTemporaryCurrencyCollected.Raise();
    OnTemporaryCurrencyUpdated.Raise();
}

void CurrencyManager::DecreaseTemporaryCurrency(int count) {
    temporaryCollectedCount = SaturatingAdd(temporaryCollectedCount, -static_cast<long long>(count));
}

int CurrencyManager::GetMultipliedTemporaryCurrencyCount() const {
    return Truncate(multiplierAmount * static_cast<float>(temporaryCollectedCount));
}

void CurrencyManager::AwardPlayerTheCollectedTemporaryCurrency() {
    // Reads the pool before it is emptied: 7 at a multiplier of 1.5 gives 10.5 and adds 10.
    AddCurrencyCount(GetMultipliedTemporaryCurrencyCount());
    temporaryCollectedCount = 0;
}

} // namespace sf::game
