#pragma once
// The two money counts the end of a level reports, read from the currency manager above this
// layer.

namespace sf::game {

class ICurrencyCounts {
public:
    [[nodiscard]] virtual int GetTemporaryCurrencyCount() const = 0; // picked up in this level
    [[nodiscard]] virtual int GetSumCurrencyCount() const = 0;       // balance plus that pool

protected:
    ~ICurrencyCounts() = default;
};

} // namespace sf::game
