/*
 * Reads one scalable font through FreeType and hands out its measures and glyph fields. Metrics,
 * advances and kerning are read in font units and scaled linearly, so they don't depend on the
 * pixel size last set. RenderSdf does set a size: it flattens the outline into line segments, has
 * FreeType render the same glyph to coverage, and passes both to the rasterizer. Each Load starts
 * with a fresh Impl, which owns the library, the face and the buffers reused between glyphs.
 */
#include "engine/text/FontFace.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace sf {

// [SECTION] Outline flattening
namespace {

// Curves become segments no further than this from the curve, pixels.
constexpr float kFlatness = 0.05f;
// Bounds the work for very large curves, which may then stray further than kFlatness.
constexpr int kMaxPiecesPerCurve = 32;

// State handed through FreeType's `user` pointer: each callback starts at `pen`, where the
// previous one ended.
struct Flattener {
    std::vector<OutlineSegment>* segments = nullptr;
    Vec2 pen{0.0f, 0.0f};

    void LineTo(Vec2 to) {
        segments->push_back({pen, to});
        pen = to;
    }
};

// FreeType gives scaled outlines in 1/64 pixel: 96 becomes 1.5.
Vec2 ToPixels(const FT_Vector* v) {
    return {static_cast<float>(v->x) / 64.0f, static_cast<float>(v->y) / 64.0f};
}

// A quadratic strays from its chord by at most a quarter of its second difference (a cubic by three
// quarters of the larger one); n pieces cut that by n squared.
int PiecesFor(float secondDifference) {
    // A second difference of 5 px strays 1.25 px from its chord; sqrt(5 / 0.2) = 5 pieces cut that
    // by 25, to 0.05 px. A straight curve gives 0, which the clamp raises to one piece.
    const int pieces = static_cast<int>(std::ceil(std::sqrt(secondDifference / (4.0f * kFlatness))));
    return std::clamp(pieces, 1, kMaxPiecesPerCurve);
}

// Starts a contour without adding a segment. The callbacks return 0 because any other value makes
// FreeType stop the walk.
int MoveTo(const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->pen = ToPixels(to);
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->LineTo(ToPixels(to));
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& f = *static_cast<Flattener*>(user);
    const Vec2 p0 = f.pen, p1 = ToPixels(control), p2 = ToPixels(to);
    const int pieces = PiecesFor(glm::length(p0 - 2.0f * p1 + p2));
    // Starts at 1 because the pen already stands on p0; the last step has t = 1 and lands exactly
    // on p2, so the next segment joins without a gap.
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces), s = 1.0f - t;
        f.LineTo(s * s * p0 + 2.0f * s * t * p1 + t * t * p2);
    }
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto& f = *static_cast<Flattener*>(user);
    const Vec2 p0 = f.pen, p1 = ToPixels(control1), p2 = ToPixels(control2), p3 = ToPixels(to);
    const float bend = std::max(glm::length(p0 - 2.0f * p1 + p2), glm::length(p1 - 2.0f * p2 + p3));
    // The factor 3 turns the quarter assumed in PiecesFor into the three quarters of a cubic.
    const int pieces = PiecesFor(3.0f * bend);
    for (int i = 1; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces), s = 1.0f - t;
        f.LineTo(s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3);
    }
    return 0;
}

// The two zeros are FreeType's shift and delta: coordinates arrive unchanged.
constexpr FT_Outline_Funcs kFlattenFuncs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};

} // namespace

// [SECTION] Face
struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    float unitsPerEm = 1.0f;
    float capHeightUnits = 0.0f;
    int pixelSize = 0; // size last given to FreeType
    std::vector<OutlineSegment> segments;
    SdfRasterizer rasterizer;

    // The face goes first: closing the library also frees the faces it still owns, which would
    // leave `face` dangling.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    float Scale(float size) const { return size / unitsPerEm; }
};

namespace {

// Fonts without the OS/2 cap height (DejaVu carries an old OS/2 table) measure it on 'H'.
float CapHeightUnits(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Versions of the table below 2 do not have the sCapHeight field.
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) return static_cast<float>(os2->sCapHeight);
    const FT_UInt h = FT_Get_Char_Index(face, 'H');
    // FT_LOAD_NO_SCALE keeps the measure in font units, like sCapHeight and the fallback below.
    if (h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0)
        return static_cast<float>(face->glyph->metrics.horiBearingY);
    return 0.7f * static_cast<float>(face->units_per_EM);
}

} // namespace

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;

bool FontFace::Load(const std::string& path) {
    // Replacing the whole Impl closes the previous face and forgets its pixel size, so a failed
    // Load never leaves the old font in use.
    impl_ = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        Log::Error("font: FreeType did not start");
        return false;
    }
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        Log::Error("font: cannot open " + (path.empty() ? std::string("(no path)") : path));
        return false;
    }
    // Scale divides by the units per em, so a face with zero is refused along with pure bitmap
    // fonts.
    if (!FT_IS_SCALABLE(impl_->face) || impl_->face->units_per_EM == 0) {
        FT_Done_Face(impl_->face);
        impl_->face = nullptr;
        Log::Error("font: " + path + " has no outlines");
        return false;
    }
    impl_->path = path;
    impl_->unitsPerEm = static_cast<float>(impl_->face->units_per_EM);
    impl_->capHeightUnits = CapHeightUnits(impl_->face);
    return true;
}

bool FontFace::IsLoaded() const {
    // A moved-from face has no Impl at all, hence the first test.
    return impl_ && impl_->face != nullptr;
}

const std::string& FontFace::Path() const {
    return impl_->path;
}

FaceMetrics FontFace::MetricsAt(float pixelSize) const {
    if (!IsLoaded()) return {};
    const FT_Face face = impl_->face;
    const float scale = impl_->Scale(pixelSize);
    FaceMetrics m;
    m.ascender = static_cast<float>(face->ascender) * scale;
    m.descender = static_cast<float>(face->descender) * scale;
    // Some fonts state a line height smaller than their own extent; the larger of the two keeps
    // the promise made in FaceMetrics.
    m.lineHeight = std::max(static_cast<float>(face->height) * scale, m.ascender - m.descender);
    m.capHeight = impl_->capHeightUnits * scale;
    return m;
}

uint32_t FontFace::GlyphIndex(char32_t codepoint) const {
    return IsLoaded() ? FT_Get_Char_Index(impl_->face, codepoint) : 0;
}

float FontFace::Advance(uint32_t glyph, float pixelSize) const {
    FT_Fixed advance = 0;
    if (!IsLoaded() || FT_Get_Advance(impl_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0.0f;
    // With FT_LOAD_NO_SCALE the advance is in whole font units, not 16.16 fixed point: 1229 units
    // of a 2048-unit em give 0.6 at size 1.
    return static_cast<float>(advance) * impl_->Scale(pixelSize);
}

float FontFace::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    if (!IsLoaded() || !FT_HAS_KERNING(impl_->face)) return 0.0f;
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(impl_->face, left, right, FT_KERNING_UNSCALED, &kerning) != 0) return 0.0f;
    return static_cast<float>(kerning.x) * impl_->Scale(pixelSize);
}

bool FontFace::RenderSdf(uint32_t glyph, int pixelSize, int spread, SdfBitmap& out) {
    // Cleared first, so that every early return leaves an empty bitmap.
    out = {};
    if (!IsLoaded()) return false;
    Impl& s = *impl_;
    if (s.pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(s.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            Log::Error("font: " + s.path + " cannot be scaled to " + std::to_string(pixelSize) + " px");
            return false;
        }
        // Stored only after FreeType accepted the size, so a failed change is tried again by the
        // next call.
        s.pixelSize = pixelSize;
    }
    // Unhinted, so that the field matches the linear metrics at every drawn size.
    if (FT_Load_Glyph(s.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        s.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        Log::Error("font: glyph " + std::to_string(glyph) + " of " + s.path + " cannot be loaded");
        return false;
    }
    s.segments.clear();
    Flattener flattener{&s.segments};
    // The outline is taken before FT_Render_Glyph, which turns the glyph slot into a bitmap.
    FT_Outline_Decompose(&s.face->glyph->outline, &kFlattenFuncs, &flattener);
    if (s.segments.empty()) return true;
    // A positive pitch means that the rows run from top to bottom.
    if (FT_Render_Glyph(s.face->glyph, FT_RENDER_MODE_NORMAL) != 0 || s.face->glyph->bitmap.pitch <= 0) {
        Log::Error("font: glyph " + std::to_string(glyph) + " of " + s.path + " cannot be rasterised");
        return false;
    }
    const FT_Bitmap& bitmap = s.face->glyph->bitmap;
    // Borrows the buffer of FreeType's glyph slot, which the next glyph load overwrites; Build has
    // to run before that.
    const CoverageBitmap coverage{
        bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
        bitmap.pitch,  s.face->glyph->bitmap_left,     s.face->glyph->bitmap_top};
    s.rasterizer.Build(s.segments, coverage, spread, out);
    return true;
}

} // namespace sf
