#pragma once
// Finds installed font files through fontconfig (in the browser: in the page's preloaded
// files). The game's text uses DejaVu Sans (Debian's fonts-dejavu-core); a missing font is
// reported, never replaced by whatever fontconfig offers.

#include "engine/text/FontWeight.h"

#include <string>
#include <string_view>

namespace sf {

inline constexpr std::string_view kDefaultFontFamily = "DejaVu Sans";
// Where the browser build's page puts the font files, as Debian does.
inline constexpr std::string_view kBrowserFontFolder = "/usr/share/fonts/truetype/dejavu";

class FontLocator {
public:
    FontLocator(); // loads the fontconfig configuration once for every Find
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // False (logged) when fontconfig could not load its configuration; always true in the browser.
    [[nodiscard]] bool IsValid() const;
    // Path of the upright face of `family` with that weight; empty (logged) when it is not installed.
    [[nodiscard]] std::string Find(std::string_view family, FontWeight weight) const;

private:
#ifndef __EMSCRIPTEN__
    void* config_ = nullptr; // FcConfig
#endif
};

} // namespace sf
