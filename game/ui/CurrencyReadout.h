#pragma once
// The money figures the HUD shows and the one change it makes (a landed coin adds to the level's
// pool), kept in one place so the displays move to the currency manager by changing this class
// alone. Until then: the balance is the stored "CurrencyCount", the pool lives here for one level.

namespace sf::game {

class CurrencyReadout {
public:
    [[nodiscard]] static int Saved();     // the stored balance
    [[nodiscard]] static int Collected(); // this level's pool, not yet stored
    [[nodiscard]] static int Sum() { return Saved() + Collected(); }
    [[nodiscard]] static float Multiplier(); // the level-end factor on the pool, 1 at a level's start
    static void SetMultiplier(float factor);
    // Adds to the pool and tells the game manager's listeners.
    static void AddCollected(int amount);
    static void ResetCollected(); // a new level: an empty pool, factor 1
};

} // namespace sf::game
