/*
 * Lays out and draws a rich-text label. The setters edit a copy of the layout's settings and hand
 * it back whole; Refresh then brings the layout in line with colour, rect and font before
 * characters are read or drawn. Populate turns the characters into quads in painting order:
 * shadow, glyphs, then inline sprites. The layout receives the label's colour at full alpha, and
 * the label's own alpha joins only at drawing, so a fade changes no layout settings.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/TextFont.h"

namespace sf::ui {
namespace {

// Quad corners in DrawListBuilder order (lower left, upper left, upper right, lower right).
struct Quad {
    Vec2 corners[4];
    Vec2 uv[4];
};

// Reorders the layout's corners to the builder's order. Texel y grows downward, so the lower
// corners take the larger v: texels (64, 32) to (96, 64) in a 256 square atlas give the lower left
// corner (0.25, 0.25) and the upper left (0.25, 0.125). The shift moves the quad without touching
// its UVs.
Quad GlyphQuad(const TextCharacter& c, Vec2 shift, Vec2 atlasSize) {
    Vec2 drawn[4]; // bottom-left, bottom-right, top-right, top-left
    c.AnimatedCorners(drawn);
    const Vec2 tl = c.texelTopLeft / atlasSize, br = c.texelBottomRight / atlasSize;
    return {{drawn[0] + shift, drawn[3] + shift, drawn[2] + shift, drawn[1] + shift},
            {{tl.x, br.y}, tl, {br.x, tl.y}, br}};
}

} // namespace

Text::Text() {
    raycastTarget = false; // labels let touches through to the control or panel behind them
    TextSettings s = layout.Settings();
    s.weight = FontWeight::Bold;
    layout.SetSettings(s);
}

void Text::SetFontSize(float canvasUnitsPerEm) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative sizes.
    if (!(canvasUnitsPerEm > 0.0f)) {
        Log::Warning("text '" + gameObject().name() + "': font size must be > 0; kept " +
                     std::to_string(fontSize()));
        return;
    }
    TextSettings s = layout.Settings();
    s.fontSize = canvasUnitsPerEm;
    layout.SetSettings(s);
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    TextSettings s = layout.Settings();
    s.horizontal = horizontal;
    s.vertical = vertical;
    layout.SetSettings(s);
}

void Text::SetWordWrap(bool wrap) {
    TextSettings s = layout.Settings();
    s.wordWrap = wrap;
    layout.SetSettings(s);
}

void Text::SetOverflow(TextOverflow overflow) {
    TextSettings s = layout.Settings();
    s.overflow = overflow;
    layout.SetSettings(s);
}

void Text::SetBold(bool bold) {
    TextSettings s = layout.Settings();
    s.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    layout.SetSettings(s);
}

// Limits are checked and stored only when enabling; switching auto-size off ignores both arguments
// and leaves the stored limits alone.
void Text::SetAutoSize(bool enabled, float minSize, float maxSize) {
    if (enabled && !(minSize > 0.0f && maxSize >= minSize)) {
        Log::Warning("text '" + gameObject().name() + "': auto-size needs 0 < min <= max; left as it was");
        return;
    }
    TextSettings s = layout.Settings();
    s.autoSize = enabled;
    if (enabled) {
        s.minFontSize = minSize;
        s.maxFontSize = maxSize;
    }
    layout.SetSettings(s);
}

void Text::SetLineSpacing(float lineSpacing) {
    if (!(lineSpacing > 0.0f)) {
        Log::Warning("text '" + gameObject().name() + "': line spacing must be > 0; left as it was");
        return;
    }
    TextSettings s = layout.Settings();
    s.lineSpacing = lineSpacing;
    layout.SetSettings(s);
}

void Text::SetSettings(const TextSettings& settings) {
    if (!(settings.fontSize > 0.0f && settings.lineSpacing > 0.0f)) {
        Log::Warning("text '" + gameObject().name() +
                     "': font size and line spacing must be > 0; settings kept");
        return;
    }
    TextSettings s = settings;
    // Same form of the colour as Refresh compares against, so the next Refresh does not see a
    // colour change and set the settings again.
    s.color = color.WithAlpha(1.0f);
    layout.SetSettings(s);
}

void Text::ForceMeshUpdate() {
    Refresh(rectTransform().rect());
}

int Text::characterCount() {
    ForceMeshUpdate();
    return static_cast<int>(layout.Characters().size());
}

// The layout is refreshed before indexing, so the index refers to the current text. Writes through
// the result reach the character that Populate draws; fetch it again by index after a text change
// instead of holding on to the reference.
TextCharacter& Text::GetCharacter(int index) {
    ForceMeshUpdate();
    const auto characters = layout.Characters();
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) {
        // Reset on each bad index, so values written to it earlier are not read back as a
        // character's state.
        scratch = TextCharacter{};
        return scratch;
    }
    return characters[static_cast<size_t>(index)];
}

Vec2 Text::preferredSize() {
    ForceMeshUpdate();
    return layout.PreferredSize();
}

void Text::Populate(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float alpha) {
    // Must come before the atlas is fetched: laying out can add glyphs and grow the atlas, and
    // both the picture and the size that the UVs are divided by have to include them.
    Refresh(rect);
    const float labelAlpha = alpha * color.a;
    // A fully faded label has still been laid out above, but it skips the atlas copy and emits no
    // commands.
    if (labelAlpha <= 0.0f || layout.Characters().empty()) return;
    TextFont& textFont = Font();
    const sf::Image& atlas = textFont.atlasImage();
    const Vec2 atlasSize{static_cast<float>(atlas.width), static_cast<float>(atlas.height)};
    const SdfRange range = textFont.font().Sdf();
    const SdfEdges edges = effects.Edges(range);
    // Half a screen pixel of the field at the label's size: the edge ramp that keeps glyphs crisp.
    const float pixelsPerUnit = glm::length(Vec2(toPixels[0]));
    // Font size times scale is the em in pixels. With 8 field values per em, size 40 and scale 2,
    // the em is 80 pixels and the softness 0.5 * 8 / 80 = 0.05. The floor avoids dividing by zero
    // when the label is scaled to nothing.
    const float softness = 0.5f * range.valuePerEm / std::max(layout.FontSize() * pixelsPerUnit, 1e-3f);

    DrawCommand2D material;
    material.kind = DrawCommand2D::Kind::Text;
    material.texture = &atlas;
    material.distanceField = true;
    material.softness = softness;
    material.outlineWidth = effects.HasOutline() ? edges.fill - edges.outline : 0.0f;
    material.outlineColor = effects.outlineColor;
    if (effects.HasShadow()) {
        DrawCommand2D shadow = material;
        // The copy keeps the glyphs' outline width, so the shadow has the outlined silhouette,
        // with a wider ramp for blur. Its colour is opaque here because DrawShadow puts the
        // shadow's alpha into the vertex colours.
        shadow.softness = softness + edges.shadowSoftness;
        shadow.outlineColor = effects.shadowColor.WithAlpha(1.0f); // the outline casts the shadow too
        DrawShadow(out, toPixels, shadow, atlasSize, labelAlpha);
    }
    DrawCharacters(out, toPixels, material, atlasSize, labelAlpha);
}

TextFont& Text::Font() const {
    return font ? *font : TextFont::Default();
}

void Text::Refresh(const Rect& rect) {
    const Color rgb = color.WithAlpha(1.0f);
    // Settings are handed over only when the colour really differs, while rect and font are passed
    // on each call. Comparing without alpha is what lets `color.a` animate freely.
    if (layout.Settings().color != rgb) {
        TextSettings s = layout.Settings();
        s.color = rgb;
        layout.SetSettings(s);
    }
    layout.SetRect({rect.x, rect.y, rect.width, rect.height});
    layout.Update(Font().font());
}

void Text::DrawShadow(DrawListBuilder& out, const Mat4& toPixels, const DrawCommand2D& material,
                      Vec2 atlasSize, float alpha) {
    out.SetMaterial(material);
    const Color& shadow = effects.shadowColor;
    for (const TextCharacter& c : layout.Characters()) {
        // Inline sprites cast no shadow; they have no place in the font's atlas that this material
        // draws from.
        if (c.IsSprite()) continue;
        // The offset is in em and scales with the character's own size, so 0.05 at size 40 moves
        // the shadow 2 units, and larger text within the same label throws it farther.
        const Quad q = GlyphQuad(c, effects.shadowOffset * c.fontSize, atlasSize);
        // A character's own fade carries over to its shadow: a shadow alpha of 0.5 under a
        // character at 0.5 gives 0.25, before the label's alpha.
        const Color v = VertexColor(shadow.WithAlpha(shadow.a * c.color.a), alpha);
        out.AddQuad(
            {MakeVertex(toPixels, q.corners[0], q.uv[0], v), MakeVertex(toPixels, q.corners[1], q.uv[1], v),
             MakeVertex(toPixels, q.corners[2], q.uv[2], v), MakeVertex(toPixels, q.corners[3], q.uv[3], v)});
    }
}

void Text::DrawCharacters(DrawListBuilder& out, const Mat4& toPixels, const DrawCommand2D& material,
                          Vec2 atlasSize, float alpha) {
    // Characters never overlap, so glyphs go first and sprites after them: one run per texture
    // instead of a command each time the two alternate.
    out.SetMaterial(material);
    bool anySprite = false;
    for (const TextCharacter& c : layout.Characters()) {
        if (c.IsSprite()) {
            anySprite = true;
            continue;
        }
        const Quad q = GlyphQuad(c, {0.0f, 0.0f}, atlasSize);
        const Color v = VertexColor(c.color, alpha);
        out.AddQuad(
            {MakeVertex(toPixels, q.corners[0], q.uv[0], v), MakeVertex(toPixels, q.corners[1], q.uv[1], v),
             MakeVertex(toPixels, q.corners[2], q.uv[2], v), MakeVertex(toPixels, q.corners[3], q.uv[3], v)});
    }
    // DrawSprite switches the builder to the sprite's picture, so the second pass starts only once
    // all glyph quads are out.
    if (!anySprite) return;
    for (const TextCharacter& c : layout.Characters())
        if (c.IsSprite()) DrawSprite(out, toPixels, c, alpha);
}

void Text::DrawSprite(DrawListBuilder& out, const Mat4& toPixels, const TextCharacter& c, float alpha) {
    const Sprite sprite = SpriteKit::Inline(c.sprite);
    // An index outside the inline table, or a table not yet set, draws nothing; the room the
    // layout gave the character stays empty.
    if (!sprite.IsValid()) return;
    Vec2 drawn[4]; // bottom-left, bottom-right, top-right, top-left
    c.AnimatedCorners(drawn);
    const Vec2 atlas{static_cast<float>(sprite.image->width), static_cast<float>(sprite.image->height)};
    const Vec2 origin{static_cast<float>(sprite.x), static_cast<float>(sprite.y)};
    const Vec2 size{static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
    // The layout gives a square; a sprite of another shape keeps its own, centred in it.
    const Vec2 centre = 0.5f * (drawn[0] + drawn[2]);
    // Only the shorter side shrinks: a 64 by 32 sprite in a square of 20 units goes from half
    // extents (10, 10) to (10, 5).
    Vec2 half = 0.5f * (drawn[2] - drawn[0]);
    if (size.x > size.y)
        half.y *= size.y / size.x;
    else
        half.x *= size.x / size.y;
    // For a sprite the character's texel fields act as fractions of the sprite, not as atlas
    // texels. With the sprite at (128, 0), 64 by 64 in a 256 square atlas, the fraction (1, 1)
    // maps to (0.75, 0.25).
    const auto uv = [&](Vec2 f) { return (origin + f * size) / atlas; };
    const Color v = VertexColor(c.color, alpha);
    out.SetImage(sprite.image);
    out.AddQuad({MakeVertex(toPixels, centre - half, uv({c.texelTopLeft.x, c.texelBottomRight.y}), v),
                 MakeVertex(toPixels, centre + Vec2(-half.x, half.y), uv(c.texelTopLeft), v),
                 MakeVertex(toPixels, centre + half, uv({c.texelBottomRight.x, c.texelTopLeft.y}), v),
                 MakeVertex(toPixels, centre + Vec2(half.x, -half.y), uv(c.texelBottomRight), v)});
}

} // namespace sf::ui
