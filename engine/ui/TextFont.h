#pragma once
// A font for UI text, with its glyph atlas as the sf::Image that draw commands point at: the draw
// list carries pictures, so the one-channel atlas is copied into one wherever it changed (new glyphs,
// growth). Nothing is copied while no glyph is added.

#include "engine/core/Image.h"
#include "engine/text/Font.h"

#include <cstdint>

namespace sf::ui {

class TextFont {
public:
    // DejaVu Sans, regular and bold, through fontconfig; loaded on first use. A missing font is
    // logged and text then lays out with placeholder metrics and draws nothing.
    [[nodiscard]] static TextFont& Default();

    [[nodiscard]] bool Load(const FontDef& def);
    [[nodiscard]] Font& font() noexcept { return glyphs; }
    // The atlas picture, brought up to date with the font's atlas.
    [[nodiscard]] const sf::Image& atlasImage();
    // Times any UI font's atlas changed size. UVs are fractions of the atlas size, so geometry made
    // before a resize is stale (Canvas::BuildAll builds again when this moved during a build).
    [[nodiscard]] static std::uint64_t resizeCount() noexcept;

private:
    Font glyphs;
    sf::Image picture{1, 1, 1};
    std::uint64_t copiedVersion = 0;
    bool copied = false;
};

} // namespace sf::ui
