/*
 * Formats the summary as space-separated key=value pairs.
 */
#include "app/RunSummary.h"

#include <cstdio>

namespace sf {

std::string RunSummary::Line(float playSeconds) const {
    // std::to_string would print six decimals; "%.1f" turns 12.34 into "12.3".
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(playSeconds));
    return "run: state=" + state + " level=" + std::to_string(level) +
           " stickmen=" + std::to_string(stickmen) + " money=" + std::to_string(money) +
           " balance=" + std::to_string(balance) + " seconds=" + seconds;
}

} // namespace sf
