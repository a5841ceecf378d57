/*
 * Lays out rich text in a rectangle and produces the positioned characters to draw. The setters
 * only store input and mark the layout stale; Update then does the work in a fixed order: parse to
 * runs, turn runs into items, choose a font size, break and measure lines, truncate, emit. Items
 * hold their measures in em, free of the chosen size, so auto-sizing can try many sizes without
 * decoding the text again. The line list is shared scratch: breaking rewrites it and measuring
 * fills in its widths and baselines, so measuring must follow each break.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cassert>

namespace sf {
namespace {

constexpr float kSpriteSizeEm = 1.0f; // an inline sprite is a square this many em wide
constexpr int kSpacesPerTab = 4;
constexpr float kFitTolerance = 0.01f; // canvas units a line may pass the rectangle by and still fit
constexpr int kFitSteps = 10;          // halvings of [minFontSize, maxFontSize] when auto-sizing

// Update's item builder keeps line feeds and tabs and drops the rest, so "\r\n" gives one line
// break.
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

// [SECTION] Inputs

void TextLayout::SetText(std::string_view richText) {
    // Setting the same text again costs a comparison and leaves running animation alone, so
    // callers may do it every frame.
    if (text_ == richText) return;
    text_.assign(richText);
    stale_ = true;
}

void TextLayout::SetSettings(const TextSettings& settings) {
    // The font size must be positive even with auto-size on, because <size=N> is turned into a
    // ratio by dividing by it.
    assert(settings.fontSize > 0.0f && settings.lineSpacing > 0.0f &&
           "font size and line spacing must be > 0");
    assert((!settings.autoSize ||
            (settings.minFontSize > 0.0f && settings.minFontSize <= settings.maxFontSize)) &&
           "auto-size needs 0 < minFontSize <= maxFontSize");
    if (settings_ == settings) return;
    settings_ = settings;
    stale_ = true;
}

void TextLayout::SetRect(const TextRect& rect) {
    if (rect_ == rect) return;
    rect_ = rect;
    stale_ = true;
}

// One entry per byte is enough for runs, items and characters, since each of them stems from at
// least one byte of the text.
void TextLayout::Reserve(size_t bytes) {
    text_.reserve(bytes);
    runs_.reserve(bytes);
    items_.reserve(bytes);
    lines_.reserve(bytes);
    characters_.reserve(bytes);
}

// [SECTION] Layout

bool TextLayout::Update(Font& font) {
    if (!stale_) return false;
    stale_ = false;
    // The runs are offsets into text_, and the items are built from both, so this order is fixed.
    RichText::Parse(text_, runs_);
    BuildItems(font);
    const float size = settings_.autoSize ? FitFontSize(font) : settings_.fontSize;
    fontSize_ = size;

    // Auto-sizing leaves the lines of its last trial behind, which need not be the chosen size, so
    // they are broken again here. This pass ignores the rectangle and gives the natural width.
    BreakLines(size, false, 0.0f);
    const Block unwrapped = MeasureLines(font, size, lines_.size());
    Block wrapped = unwrapped;
    if (settings_.wordWrap && unwrapped.width > rect_.width + kFitTolerance) {
        BreakLines(size, true, rect_.width);
        wrapped = MeasureLines(font, size, lines_.size());
    }
    // Taken before truncation, so it tells the height the whole text needs at this width, not what
    // is left of it.
    preferredSize_ = {unwrapped.width, wrapped.height};

    if (settings_.overflow == TextOverflow::Truncate) {
        const size_t shown = LinesThatFit();
        if (shown < lines_.size()) {
            lines_.resize(shown);
            // The block height has to shrink with the dropped lines, because vertical alignment in
            // Emit depends on it.
            wrapped = MeasureLines(font, size, shown);
        }
    }
    lineCount_ = static_cast<int>(lines_.size());
    Emit(font, size, wrapped.height);
    ++version_;
    return true;
}

void TextLayout::BuildItems(Font& font) {
    items_.clear();
    for (const TextRun& run : runs_) {
        Item style;
        style.weight = run.bold ? FontWeight::Bold : settings_.weight;
        // A ratio lets marked-up text follow auto-sizing: <size=30> in a label of size 20 gives
        // 1.5, so if auto-size picks 10 it is drawn at 15.
        style.sizeScale = run.size > 0.0f ? run.size / settings_.fontSize : 1.0f;
        style.color = run.hasColor ? run.color.WithAlpha(run.color.a * settings_.color.a) : settings_.color;
        if (run.sprite >= 0) {
            Item sprite = style;
            sprite.kind = Item::Kind::Sprite;
            sprite.sprite = run.sprite;
            sprite.sourceIndex = static_cast<int32_t>(run.begin);
            sprite.advance = kSpriteSizeEm;
            sprite.color = Colors::white.WithAlpha(settings_.color.a); // sprites keep their own colours
            items_.push_back(sprite);
            continue;
        }
        const std::string_view text = std::string_view(text_).substr(run.begin, run.end - run.begin);
        for (size_t pos = 0; pos < text.size();) {
            const size_t at = pos;
            const char32_t c = DecodeUtf8(text, pos);
            if (IsControl(c) && c != '\n' && c != '\t') continue;
            Item item = style;
            item.sourceIndex = static_cast<int32_t>(run.begin + at);
            if (c == '\n') {
                item.kind = Item::Kind::LineBreak;
                items_.push_back(item);
                continue;
            }
            const bool tab = c == '\t';
            // A no-break space is kept apart from Space so that no line breaks at it and its width
            // counts even at a line's end.
            item.kind = c == ' ' || tab ? Item::Kind::Space
                        : c == 0xA0     ? Item::Kind::NoBreakSpace
                                        : Item::Kind::Glyph;
            // Items keep the glyph's address, so glyphs must not move in the font while later ones
            // are fetched or while the items are in use.
            item.glyph = &font.GetGlyph(tab ? U' ' : c, item.weight);
            item.advance = item.glyph->advance * (tab ? static_cast<float>(kSpacesPerTab) : 1.0f);
            if (!items_.empty()) {
                const Item& before = items_.back();
                // Kerning is stored on the second glyph of a pair and needs both in the same face
                // and size. It still applies across runs, as where a colour changes inside a word;
                // breaks and sprites have no glyph and end the pair.
                if (before.glyph && before.weight == item.weight && before.sizeScale == item.sizeScale)
                    item.kerning = font.Kerning(item.weight, *before.glyph, *item.glyph);
            }
            items_.push_back(item);
        }
    }
}

// The first item of a line has no neighbour to its left, so its kerning is left out. With advance
// 0.5, kerning -0.05 and size 20 an item takes 9 units inside a line but 10 at its start.
float TextLayout::Step(int item, int lineFirst, float size) const {
    const Item& it = items_[static_cast<size_t>(item)];
    return (it.advance + (item > lineFirst ? it.kerning : 0.0f)) * it.sizeScale * size;
}

// Greedy: a line takes items until the next one would pass maxWidth, then breaks at its last space.
void TextLayout::BreakLines(float size, bool wrap, float maxWidth) {
    // Lines are half-open item ranges, and a line break belongs to none: "a\n\nb" gives {0, 1},
    // {2, 2} and {3, 4}.
    lines_.clear();
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    int first = 0, lastSpace = -1;
    float x = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Item::Kind kind = items_[static_cast<size_t>(i)].kind;
        if (kind == Item::Kind::LineBreak) {
            lines_.push_back({first, i});
            first = i + 1;
            x = 0.0f;
            lastSpace = -1;
            continue;
        }
        float step = Step(i, first, size);
        // Spaces may hang past the edge, as they are invisible there. Requiring i > first keeps an
        // item wider than the rectangle on a line of its own instead of producing empty lines
        // forever.
        if (wrap && kind != Item::Kind::Space && i > first && x + step > maxWidth + kFitTolerance) {
            // A space that opens the line is no break point, since breaking there would leave an
            // empty line.
            if (lastSpace > first) {
                lines_.push_back({first, lastSpace});
                first = lastSpace + 1; // the space it breaks at is dropped
            } else {
                lines_.push_back({first, i});
                first = i;
            }
            x = 0.0f;
            lastSpace = -1;
            // Items after the break move to the new line and are measured again. With items 10
            // wide and a limit of 50, "ab cdef" overflows at 'e': the line ends after "ab", and
            // "cd" is carried over with x = 20.
            for (int j = first; j < i; ++j) {
                if (items_[static_cast<size_t>(j)].kind == Item::Kind::Space) lastSpace = j;
                x += Step(j, first, size);
            }
            // The item may now be the first of its line and so lose its kerning.
            step = Step(i, first, size);
        }
        if (kind == Item::Kind::Space) lastSpace = i;
        x += step;
    }
    // Added even when empty, so text that ends in a line break gets a last blank line.
    lines_.push_back({first, count});
}

// Widths, heights and baselines of every line; the block of the first `lineCount` of them.
TextLayout::Block TextLayout::MeasureLines(const Font& font, float size, size_t lineCount) {
    Block block;
    const int count = static_cast<int>(items_.size());
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        float pen = 0.0f;
        line.width = 0.0f;
        for (int i = line.first; i < line.end; ++i) {
            pen += Step(i, line.first, size);
            // The width stops at the last item that is not a space, so trailing spaces do not
            // shift centred or right-aligned lines.
            if (items_[static_cast<size_t>(i)].kind != Item::Kind::Space) line.width = pen;
        }
        line.ascent = line.descent = line.gap = 0.0f;
        auto holds = [&](const Item& item) {
            const FaceMetrics& m = font.Metrics(item.weight);
            const float s = item.sizeScale * size;
            line.ascent = std::max(line.ascent, m.ascender * s);
            line.descent = std::max(line.descent, -m.descender * s);
            // The descender is negative. With ascender 0.9, descender -0.2 and line height 1.2 at
            // size 20, ascent is 18, descent 4 and gap 2.
            line.gap = std::max(line.gap, (m.lineHeight - m.ascender + m.descender) * s);
        };
        for (int i = line.first; i < line.end; ++i)
            holds(items_[static_cast<size_t>(i)]);
        // An empty line is as tall as the break that ends it, or the last one as the break before it.
        if (line.first == line.end)
            holds(items_[static_cast<size_t>(line.end < count ? line.end : line.end - 1)]);

        if (k == 0) {
            line.baseline = -line.ascent;
        } else {
            const Line& above = lines_[k - 1];
            // Baselines are measured from the block's top and fall below zero. Two such lines at
            // spacing 1 sit at -18 and -42, and the block is 46 high, as no gap is added under the
            // last line.
            line.baseline =
                above.baseline - settings_.lineSpacing * (above.descent + above.gap + line.ascent);
        }
        if (k < lineCount) {
            block.width = std::max(block.width, line.width);
            block.height = -line.baseline + line.descent;
        }
    }
    return block;
}

// Counts whole lines from the top until one's bottom passes the rectangle, using the baselines of
// the latest measuring. The result is 0 when even the first line is too tall, and then nothing is
// drawn.
size_t TextLayout::LinesThatFit() const {
    size_t shown = 0;
    while (shown < lines_.size() &&
           -lines_[shown].baseline + lines_[shown].descent <= rect_.height + kFitTolerance)
        ++shown;
    return shown;
}

// Overwrites the lines with those of the size being tried.
bool TextLayout::Fits(const Font& font, float size) {
    BreakLines(size, settings_.wordWrap, rect_.width);
    const Block block = MeasureLines(font, size, lines_.size());
    return block.width <= rect_.width + kFitTolerance && block.height <= rect_.height + kFitTolerance;
}

float TextLayout::FitFontSize(const Font& font) {
    float low = settings_.minFontSize, high = settings_.maxFontSize;
    if (Fits(font, high)) return high;
    // When even the smallest size is too big it is used anyway, and the text overflows.
    if (!Fits(font, low)) return low;
    // From here low is a size that fits and high one that does not, so the returned size has
    // itself been tested. Ten halvings of 10 to 40 leave a step of about 0.03.
    for (int step = 0; step < kFitSteps; ++step) {
        const float middle = 0.5f * (low + high);
        if (Fits(font, middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// [SECTION] Output

void TextLayout::Emit(const Font& font, float size, float blockHeight) {
    characters_.clear();
    float top = rect_.y + rect_.height;
    // A block 46 high in a rectangle from 0 to 100 gets its top at 73, which leaves 27 above and
    // below; a taller block sticks out equally at both ends.
    if (settings_.vertical == VerticalAlignment::Middle)
        top = rect_.y + 0.5f * (rect_.height + blockHeight);
    else if (settings_.vertical == VerticalAlignment::Bottom)
        top = rect_.y + blockHeight;

    for (size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        float pen = rect_.x;
        if (settings_.horizontal == HorizontalAlignment::Center)
            pen += 0.5f * (rect_.width - line.width);
        else if (settings_.horizontal == HorizontalAlignment::Right)
            pen += rect_.width - line.width;
        const float baseline = top + line.baseline;
        for (int i = line.first; i < line.end; ++i) {
            const Item& item = items_[static_cast<size_t>(i)];
            const float s = item.sizeScale * size;
            // Adds up kerning and advance just as Step does, so the drawn positions agree with the
            // measured widths.
            const Vec2 origin{pen + (i > line.first ? item.kerning * s : 0.0f), baseline};
            pen = origin.x + item.advance * s;
            // The kind is tested first because a sprite has no glyph to look into. Skipped items
            // have already moved the pen and still use up a characterIndex.
            const bool glyphWithQuad = item.kind == Item::Kind::Glyph && item.glyph->right > item.glyph->left;
            if (!glyphWithQuad && item.kind != Item::Kind::Sprite) continue;

            TextCharacter& c = characters_.emplace_back();
            c.origin = origin;
            c.advance = item.advance * s;
            c.fontSize = s;
            c.baseColor = c.color = item.color;
            c.sprite = item.sprite;
            c.characterIndex = i;
            c.sourceIndex = item.sourceIndex;
            c.line = static_cast<int32_t>(k);
            if (item.kind == Item::Kind::Sprite) {
                // Centred on half the cap height, so an icon sits level with digits and capitals.
                const float centre = 0.5f * font.Metrics(item.weight).capHeight * s;
                const float half = 0.5f * kSpriteSizeEm * s;
                c.bottomLeft = origin + Vec2{0.0f, centre - half};
                c.topRight = origin + Vec2{2.0f * half, centre + half};
                c.texelTopLeft = {0.0f, 0.0f};
                c.texelBottomRight = {1.0f, 1.0f};
                continue;
            }
            const Glyph& g = *item.glyph;
            c.bottomLeft = origin + Vec2{g.left, g.bottom} * s;
            c.topRight = origin + Vec2{g.right, g.top} * s;
            if (g.texels.IsEmpty()) {
                c.texelTopLeft = c.texelBottomRight = {0.5f, 0.5f}; // the atlas's always-empty texel
            } else {
                // Texel positions are stored instead of UVs because they stay valid when the atlas
                // grows.
                c.texelTopLeft = {static_cast<float>(g.texels.x), static_cast<float>(g.texels.y)};
                c.texelBottomRight = c.texelTopLeft + Vec2{static_cast<float>(g.texels.width),
                                                           static_cast<float>(g.texels.height)};
            }
        }
    }
}

// Gives the animation fields the values a new layout would, without laying out again or raising
// the version.
void TextLayout::ResetAnimation() {
    for (TextCharacter& c : characters_) {
        c.offset = {0.0f, 0.0f};
        c.scale = 1.0f;
        c.color = c.baseColor;
    }
}

} // namespace sf
