/*
 * Turns code points into glyphs that are measured in em and cached by face and code point.
 * GetGlyph looks in the cache first, then renders the field through the face into a shared scratch
 * bitmap and copies it to the atlas. Load resets the cache and the atlas together, since cached
 * glyphs hold rectangles of that atlas. Without a regular face the same calls answer with
 * placeholder sizes, so layout still works.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Utf8.h"

#include <cassert>

namespace sf {
namespace {

// What text lays out with when no face could be opened: roughly DejaVu's proportions.
constexpr FaceMetrics kPlaceholderMetrics{0.9f, -0.24f, 1.16f, 0.73f};

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0 || c == '\n';
}

// The slot sits above the 32 bits of the code point, so the two faces cannot collide: slot 1 with
// 'A' gives 0x100000041.
uint64_t GlyphKey(int slot, char32_t codepoint) {
    return static_cast<uint64_t>(slot) << 32 | static_cast<uint64_t>(codepoint);
}

} // namespace

Font::Font() {
    metrics_[0] = metrics_[1] = kPlaceholderMetrics;
}

bool Font::Load(const FontDef& def) {
    assert(def.sdfPixelSize >= 16 && def.sdfPixelSize <= 256 && def.sdfSpread >= 2 && def.sdfSpread <= 32 &&
           "bad distance field size");
    def_ = def;
    glyphs_.clear();
    atlas_.Reset(def.atlas);
    reportedFull_ = false;
    const bool regular = faces_[0].Load(def.regularPath);
    const bool bold = regular && !def.boldPath.empty() && faces_[1].Load(def.boldPath);
    // Drops a bold face left from an earlier Load; HasBold and FaceSlot go by this face alone.
    if (!bold) faces_[1] = FontFace();
    if (regular && !bold) Log::Warning("font: no bold face; bold text is drawn with " + def.regularPath);
    metrics_[0] = regular ? faces_[0].MetricsAt(1.0f) : kPlaceholderMetrics;
    metrics_[1] = bold ? faces_[1].MetricsAt(1.0f) : metrics_[0];
    return regular;
}

bool Font::LoadDefault() {
    const FontLocator locator;
    FontDef def;
    def.regularPath = locator.Find(kDefaultFontFamily, FontWeight::Regular);
    if (!def.regularPath.empty()) def.boldPath = locator.Find(kDefaultFontFamily, FontWeight::Bold);
    return Load(def);
}

int Font::FaceSlot(FontWeight weight) const {
    return weight == FontWeight::Bold && HasBold() ? 1 : 0;
}

const Glyph& Font::GetGlyph(char32_t codepoint, FontWeight weight) {
    const int slot = FaceSlot(weight);
    const uint64_t key = GlyphKey(slot, codepoint);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const Glyph glyph = IsLoaded() ? Rasterise(codepoint, slot) : Placeholder(codepoint);
    // References into an unordered_map survive later insertions, so the result stays valid until
    // Load clears the map.
    return glyphs_.emplace(key, glyph).first->second;
}

Glyph Font::Rasterise(char32_t codepoint, int slot) {
    FontFace& face = faces_[slot];
    const float em = static_cast<float>(def_.sdfPixelSize);
    Glyph glyph;
    glyph.index = face.GlyphIndex(codepoint);
    glyph.advance = face.Advance(glyph.index, 1.0f);
    // A blank keeps its advance but takes no atlas space.
    if (IsBlank(codepoint) || !face.RenderSdf(glyph.index, def_.sdfPixelSize, def_.sdfSpread, scratch_) ||
        scratch_.width == 0)
        return glyph;
    glyph.left = static_cast<float>(scratch_.left) / em;
    glyph.top = static_cast<float>(scratch_.top) / em;
    glyph.right = glyph.left + static_cast<float>(scratch_.width) / em;
    glyph.bottom = glyph.top - static_cast<float>(scratch_.height) / em;
    if (auto rect = atlas_.Allocate(scratch_.width, scratch_.height)) {
        atlas_.Write(*rect, scratch_.texels.data(), scratch_.width);
        // When allocation fails the glyph keeps its quad and advance with empty texels, and is
        // cached that way: it is not tried again until the next Load.
        glyph.texels = *rect;
    } else if (!reportedFull_) {
        reportedFull_ = true;
        Log::Error("font: the glyph atlas is full at " + std::to_string(atlas_.Width()) + "x" +
                   std::to_string(atlas_.Height()) + "; new glyphs are not drawn");
    }
    return glyph;
}

Glyph Font::Placeholder(char32_t codepoint) const {
    Glyph glyph;
    glyph.advance = IsBlank(codepoint) ? 0.3f : 0.6f;
    if (!IsBlank(codepoint)) {
        glyph.left = 0.05f;
        glyph.right = 0.55f;
        glyph.top = kPlaceholderMetrics.capHeight;
    }
    return glyph;
}

float Font::Kerning(FontWeight weight, const Glyph& left, const Glyph& right) const {
    return faces_[FaceSlot(weight)].Kerning(left.index, right.index, 1.0f);
}

const FaceMetrics& Font::Metrics(FontWeight weight) const {
    return metrics_[FaceSlot(weight)];
}

void Font::Prewarm(std::string_view utf8, FontWeight weight) {
    for (size_t pos = 0; pos < utf8.size();)
        GetGlyph(DecodeUtf8(utf8, pos), weight);
}

SdfRange Font::Sdf() const {
    const float em = static_cast<float>(def_.sdfPixelSize), spread = static_cast<float>(def_.sdfSpread);
    // With 64 px per em and a spread of 12, the value changes by 2.67 per em and the field ends
    // 0.1875 em out, where 0.5 - 0.1875 * 2.67 reaches 0.
    return {0.5f, 0.5f * em / spread, spread / em};
}

} // namespace sf
