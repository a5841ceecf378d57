/*
 * Keeps one bounded number and its label in agreement: Step and outside callers go through
 * SetValue, the one place that changes current.
 */
#include "game/creative/NumberField.h"

#include "engine/ui/Text.h"
#include "game/core/Extentions.h"

#include <algorithm>
#include <cmath>

namespace sf::game {

int NumberField::intValue() const noexcept { return static_cast<int>(std::lround(current)); }

void NumberField::SetValue(float value) {
    if (!std::isfinite(value)) return;
    const float scale = std::pow(10.0f, static_cast<float>(std::clamp(decimals, 0, 3)));
    // Rounding comes before the clamp, so the limits win: with one decimal, 1.26 becomes 12.6, 13,
    // then 1.3.
    current = std::clamp(std::round(value * scale) / scale, min, std::max(min, max));
    if (ui::Text* shown = label.Get()) shown->SetText(text());
}

void NumberField::Step(int direction) { SetValue(current + static_cast<float>(direction) * step); }

std::string NumberField::text() const {
    const int places = std::clamp(decimals, 0, 3);
    const char* formats[] = {"0", "0.0", "0.00", "0.000"};
    return Extentions::FormatFloat(current, formats[places]);
}

} // namespace sf::game
