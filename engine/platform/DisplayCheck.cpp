/*
 * Judges by the two strings alone, without calling SDL, so the same arguments give the same
 * answer.
 */
#include "engine/platform/DisplayCheck.h"

#include <algorithm>
#include <cctype>

namespace sf {
namespace {

// SDL compares driver names without regard to case.
bool SameName(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for negative char values other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// As SDL reads the list: names split at commas, nothing trimmed.
bool Names(std::string_view list, std::string_view driver) noexcept {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // For "x11,offscreen" this compares "x11", then "offscreen". Without a further comma
        // substr takes the whole rest, so the last name is compared before the loop ends.
        if (SameName(list.substr(0, comma), driver)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

DisplayStatus DisplayCheck::Evaluate(std::string_view chosenDriver, const char* requestedDrivers) noexcept {
    if (chosenDriver.empty()) return DisplayStatus::Missing;
    if (!SameName(chosenDriver, kOffscreenDriver)) return DisplayStatus::Available;
    // The null test must come first, as a string_view cannot be made from a null pointer.
    const bool askedFor = requestedDrivers && Names(requestedDrivers, kOffscreenDriver);
    return askedFor ? DisplayStatus::Available : DisplayStatus::Missing;
}

} // namespace sf
