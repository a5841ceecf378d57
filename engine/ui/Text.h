#pragma once
// A UI label: rich text (<b>, <size=N>, <color=#RRGGBB or name>, <sprite=N>, nested) laid out by
// engine/text in the RectTransform's rect, drawn from the font's distance-field atlas with an
// optional outline and drop shadow. The defaults are the game's look: bold white with a dark
// outline. Inline sprites come from the SpriteKit.
//
// Per-character animation: after ForceMeshUpdate (or through characterCount / GetCharacter, which
// run it when needed), each visible character's offset, scale and colour may be written every
// frame; they are drawn as written until the text, its settings or its rect change.
//
// `color`: its rgb is the text colour outside <color> markup (a change lays the text out again);
// its alpha multiplies every character, so a fade keeps the per-character animation.
//
// Draw commands: Kind::Text on the font's atlas with distanceField set; `softness` is half a screen
// pixel and `outlineWidth` the outline, both in atlas values (the edge sits at the font's edge
// value, 0.5). The shadow comes first, as its own command in the shadow colour.

#include "engine/text/TextCharacter.h"
#include "engine/text/TextEffects.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace sf::ui {

class TextFont;

class Text final : public Graphic {
public:
    TextFont* font = nullptr;                                    // not owned; null: TextFont::Default()
    TextEffects effects{0.12f, Color{0.05f, 0.05f, 0.1f, 1.0f}}; // outline and shadow, in em

    Text();

    void SetText(std::string_view richText) { layout.SetText(richText); }
    [[nodiscard]] const std::string& text() const noexcept { return layout.Text(); }
    // Room for texts up to `bytes` long: a label whose text changes often (a counter) never allocates.
    void Reserve(size_t bytes) { layout.Reserve(bytes); }

    [[nodiscard]] float fontSize() const noexcept { return layout.Settings().fontSize; }
    void SetFontSize(float canvasUnitsPerEm); // > 0
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    void SetWordWrap(bool wrap);
    void SetOverflow(TextOverflow overflow);
    void SetBold(bool bold); // the weight outside <b>
    // The largest size in [min, max] at which the text fits the rect.
    void SetAutoSize(bool enabled, float minSize = 12.0f, float maxSize = 72.0f);
    void SetLineSpacing(float lineSpacing); // times the font's line height, > 0
    [[nodiscard]] const TextSettings& settings() const noexcept { return layout.Settings(); }
    // Everything at once; the colour in `settings` is replaced by this graphic's colour.
    void SetSettings(const TextSettings& settings);

    // Lays the text out now if anything changed (text, settings, colour, rect).
    void ForceMeshUpdate();
    [[nodiscard]] int characterCount();
    // Visible character i (0 .. characterCount − 1); outside that, a scratch character whose writes
    // go nowhere.
    [[nodiscard]] TextCharacter& GetCharacter(int index);
    void ResetAnimation() { layout.ResetAnimation(); }
    // x: the widest line unwrapped; y: the height of all lines at the rect's width.
    [[nodiscard]] Vec2 preferredSize();
    [[nodiscard]] TextLayout& textLayout() noexcept { return layout; }

    void Populate(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float alpha) override;

private:
    [[nodiscard]] TextFont& Font() const;
    void Refresh(const Rect& rect);
    void DrawShadow(DrawListBuilder& out, const Mat4& toPixels, const DrawCommand2D& material, Vec2 atlasSize,
                    float alpha);
    void DrawCharacters(DrawListBuilder& out, const Mat4& toPixels, const DrawCommand2D& material,
                        Vec2 atlasSize, float alpha);
    void DrawSprite(DrawListBuilder& out, const Mat4& toPixels, const TextCharacter& c, float alpha);

    TextLayout layout;
    TextCharacter scratch;
};

} // namespace sf::ui
