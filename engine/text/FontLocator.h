#pragma once
// Finds installed font files through fontconfig. The game's text uses DejaVu Sans (Debian's
// fonts-dejavu-core); a missing font is reported, never replaced by whatever fontconfig offers.

#include "engine/text/FontWeight.h"

#include <string>
#include <string_view>

namespace sf {

inline constexpr std::string_view kDefaultFontFamily = "DejaVu Sans";

class FontLocator {
public:
    FontLocator(); // loads the fontconfig configuration once for every Find
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // False (logged) when fontconfig could not load its configuration.
    [[nodiscard]] bool IsValid() const { return config_ != nullptr; }
    // Path of the upright face of `family` with that weight; empty (logged) when it is not installed.
    [[nodiscard]] std::string Find(std::string_view family, FontWeight weight) const;

private:
    void* config_ = nullptr; // FcConfig
};

} // namespace sf
