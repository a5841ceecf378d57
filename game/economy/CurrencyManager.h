#pragma once
// The money: a stored balance that survives scenes, and the pool picked up in this level, which
// becomes balance only when the level is won, scaled by the level-end multiplier (single
// precision, truncated toward zero). A failed or reloaded level drops the pool.

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "game/core/ICurrencyCounts.h"

namespace sf::game {

class CurrencyManager : public MonoSingleton<CurrencyManager>, public ICurrencyCounts {
public:
    float multiplierAmount = 1.0f; // written by the level-end multipliers
    // For the money counter on screen: the balance was set or added to (a decrease pays
    // silently), and the level's pool grew.
    Event<> OnCurrencyCountUpdated;
    Event<> OnTemporaryCurrencyUpdated;

    // Reads the stored balance; also done when the manager wakes.
    void Init();
    void Awake() override { Init(); }

    [[nodiscard]] int GetCurrencyCount() const { return currencyCount; }
    void SetCurrencyCount(int count);
    // A negative count pays; the balance may go below zero.
    void AddCurrencyCount(int count);
    void DecreaseCurrencyCount(int count);

    [[nodiscard]] int GetTemporaryCurrencyCount() const override { return temporaryCollectedCount; }
    [[nodiscard]] int GetSumCurrencyCount() const override;
    void SetTemporaryCurrencyCount(int count) { temporaryCollectedCount = count; }
    // Raises the game manager's OnTemporaryCurrencyCollected once per call, even for 0.
    void AddTemporaryCurrency(int count);
    void DecreaseTemporaryCurrency(int count);

    void SetMultiplierAmount(float amount) { multiplierAmount = amount; }
    [[nodiscard]] float GetMultiplierAmount() const { return multiplierAmount; }
    // multiplierAmount × pool, in single precision, truncated toward zero: what the award adds.
    [[nodiscard]] int GetMultipliedTemporaryCurrencyCount() const;
    // Adds the multiplied pool to the balance and empties the pool; the multiplier stays.
    void AwardPlayerTheCollectedTemporaryCurrency();

    // Sums and truncations that would leave the int range stop at its ends.
    [[nodiscard]] static int SaturatingAdd(int a, long long b);
    [[nodiscard]] static int Truncate(float value);

private:
    void Store(int count);

    int currencyCount = 0;
    int temporaryCollectedCount = 0;
};

} // namespace sf::game
