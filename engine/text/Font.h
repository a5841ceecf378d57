#pragma once
// The text font: a regular and a bold face, their glyphs rasterised on first use as signed distance
// fields into one shared atlas. Sizes here are em-relative, so one atlas serves every font size and
// canvas scale.
//
// Why distance fields: measured against FreeType's exact coverage at the drawn size, one 64 px field
// reconstructed with a one-pixel ramp misses by a mean 0.005-0.03 coverage from 10 px to 300 px,
// while a raster atlas with a bucket per 1.4x size step misses by 0.04-0.07 between its buckets, and
// the field gives outlines and shadows for nothing (TextEffects.h).

#include "engine/text/FontFace.h"
#include "engine/text/FontWeight.h"
#include "engine/text/GlyphAtlas.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace sf {

struct Glyph {
    uint32_t index = 0;   // in its face, for kerning
    float advance = 0.0f; // em
    // The quad that shows the field, relative to the pen on the baseline, em, y up; it reaches the
    // field's spread beyond the outline.
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    AtlasRect texels; // the field in the atlas; empty when there is nothing to draw
};

// How atlas values map to distance from a glyph's outline.
struct SdfRange {
    float edge = 0.5f;        // atlas value (0..1) on the outline; larger inside
    float valuePerEm = 0.0f;  // change of the atlas value per em of distance
    float maxDistance = 0.0f; // em; the field saturates (0 or 1) beyond it

    // Atlas value at `emOutside` em outside the outline (negative: inside).
    [[nodiscard]] float ValueAt(float emOutside) const { return edge - emOutside * valuePerEm; }
};

struct FontDef {
    std::string regularPath; // required
    std::string boldPath;    // empty or missing: bold text uses the regular face
    int sdfPixelSize = 64;   // pixels per em of the fields in the atlas, 16..256
    int sdfSpread = 12;      // pixels a field reaches beyond the outline, 2..32
    GlyphAtlasDef atlas{1024, 1024, 2048, 2048, 1};
};

class Font {
public:
    Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the faces and starts an empty atlas. False (logged) when the regular face cannot be
    // opened: the font then lays text out with placeholder metrics and draws nothing.
    [[nodiscard]] bool Load(const FontDef& def);
    // DejaVu Sans regular and bold, found through fontconfig.
    [[nodiscard]] bool LoadDefault();
    [[nodiscard]] bool IsLoaded() const { return faces_[0].IsLoaded(); }
    [[nodiscard]] bool HasBold() const { return faces_[1].IsLoaded(); }

    // The glyph for a code point, rasterised into the atlas the first time. Never fails: a code point
    // the font lacks gives its missing-glyph box; a full atlas gives a glyph with nothing to draw.
    const Glyph& GetGlyph(char32_t codepoint, FontWeight weight);
    // Extra advance between two glyphs of one weight, em.
    [[nodiscard]] float Kerning(FontWeight weight, const Glyph& left, const Glyph& right) const;
    [[nodiscard]] const FaceMetrics& Metrics(FontWeight weight) const; // em
    // Rasterises the glyphs of `utf8` now (at load) rather than when text first shows them.
    void Prewarm(std::string_view utf8, FontWeight weight);

    [[nodiscard]] SdfRange Sdf() const;
    [[nodiscard]] const GlyphAtlas& Atlas() const { return atlas_; }
    [[nodiscard]] GlyphAtlas& Atlas() { return atlas_; }

private:
    [[nodiscard]] int FaceSlot(FontWeight weight) const;
    [[nodiscard]] Glyph Rasterise(char32_t codepoint, int slot);
    [[nodiscard]] Glyph Placeholder(char32_t codepoint) const;

    FontDef def_;
    FontFace faces_[2]; // regular, bold
    FaceMetrics metrics_[2];
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_; // key: face slot << 32 | code point
    SdfBitmap scratch_;
    bool reportedFull_ = false;
};

} // namespace sf
