#pragma once
// One font file opened with FreeType. Sizes are pixels per em; positions are relative to the pen on
// the baseline, y up. Metrics are unhinted so that they scale linearly with the size.

#include "engine/text/SdfRasterizer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sf {

struct FaceMetrics {
    float ascender = 0.0f;   // top of the tallest glyphs above the baseline, > 0
    float descender = 0.0f;  // bottom of the deepest glyphs, < 0
    float lineHeight = 0.0f; // baseline to baseline, >= ascender - descender
    float capHeight = 0.0f;  // top of the capital letters
};

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) noexcept;

    // False (logged) when the file is missing or is not a scalable font; the face stays unloaded.
    [[nodiscard]] bool Load(const std::string& path);
    [[nodiscard]] bool IsLoaded() const;
    [[nodiscard]] const std::string& Path() const;

    [[nodiscard]] FaceMetrics MetricsAt(float pixelSize) const;
    [[nodiscard]] uint32_t GlyphIndex(char32_t codepoint) const; // 0: the font's missing-glyph box
    [[nodiscard]] float Advance(uint32_t glyph, float pixelSize) const;
    [[nodiscard]] float Kerning(uint32_t left, uint32_t right, float pixelSize) const; // < 0 pulls together

    // The glyph's distance field at `pixelSize` reaching `spread` pixels beyond its outline. A glyph
    // without outline gives an empty bitmap and true; false (logged) when FreeType cannot load it.
    bool RenderSdf(uint32_t glyph, int pixelSize, int spread, SdfBitmap& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sf
