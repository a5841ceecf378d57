#pragma once
// Lays rich text (RichText.h) out in a rectangle: alignment, word wrap, overflow, optional
// auto-size, line spacing. The output is one TextCharacter per visible glyph or sprite. Layout runs
// only when the text, settings or rectangle changed: an unchanged label costs a comparison and
// allocates nothing, and a changed one reuses the memory of the last layout.
//
// Lines: a line is as tall as its largest font size needs; a line break inside text makes a line
// even when empty. Wrapping breaks at spaces, and inside a word only when the word alone is wider
// than the rectangle; the space a line breaks at is dropped and trailing spaces do not count for
// alignment.

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextCharacter.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextOverflow {
    Overflow, // lines that do not fit are drawn outside the rectangle
    Truncate, // lines that do not fit the rectangle's height entirely are left out
};

// The text's rectangle in its own local space, y up.
struct TextRect {
    float x = 0.0f, y = 0.0f;          // lower-left corner
    float width = 0.0f, height = 0.0f; // canvas units, >= 0

    friend bool operator==(const TextRect&, const TextRect&) = default;
};

struct TextSettings {
    float fontSize = 36.0f; // canvas units per em, > 0; <size=N> is in the same unit
    bool autoSize = false;  // the largest size in [minFontSize, maxFontSize] whose text fits the rectangle
    float minFontSize = 12.0f, maxFontSize = 72.0f; // with autoSize; <size=N> scales along with it
    FontWeight weight = FontWeight::Regular;        // outside <b>
    Color color = Colors::white;                    // text outside <color>; its alpha multiplies every colour
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f; // times the font's line height, > 0

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

class TextLayout {
public:
    // Each setter marks the layout stale only when the value differs.
    void SetText(std::string_view richText);
    void SetSettings(const TextSettings& settings);
    void SetRect(const TextRect& rect);
    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] const TextSettings& Settings() const { return settings_; }
    [[nodiscard]] const TextRect& Rect() const { return rect_; }

    // Room for texts up to `bytes` long, so that a label whose text grows (a counter) never allocates.
    void Reserve(size_t bytes);

    // Lays the text out again if it is stale; true when it did. Call it with the same font every time.
    bool Update(Font& font);

    [[nodiscard]] std::span<TextCharacter> Characters() { return characters_; }
    [[nodiscard]] std::span<const TextCharacter> Characters() const { return characters_; }
    // x: the widest line without wrapping; y: the height of all lines at the rectangle's width.
    [[nodiscard]] Vec2 PreferredSize() const { return preferredSize_; }
    [[nodiscard]] float FontSize() const { return fontSize_; }  // the size used, auto-size applied
    [[nodiscard]] int LineCount() const { return lineCount_; }  // lines shown
    [[nodiscard]] uint32_t Version() const { return version_; } // changes at every new layout
    // Puts every character's animation fields back to rest.
    void ResetAnimation();

private:
    struct Item {
        enum class Kind : uint8_t { Glyph, Space, NoBreakSpace, LineBreak, Sprite };
        Kind kind = Kind::Glyph;
        FontWeight weight = FontWeight::Regular;
        const Glyph* glyph = nullptr; // null for sprites and line breaks
        int32_t sprite = -1;
        int32_t sourceIndex = 0;
        float sizeScale = 1.0f; // times the label's size, from <size=N>
        float advance = 0.0f;   // em
        float kerning = 0.0f;   // em, with the item before
        Color color;
    };
    struct Line {
        int first = 0, end = 0; // items
        float width = 0.0f;     // trailing spaces left out
        float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
        float baseline = 0.0f; // below the top of the text block, < 0
    };
    struct Block {
        float width = 0.0f, height = 0.0f;
    };

    void BuildItems(Font& font);
    void BreakLines(float size, bool wrap, float maxWidth);
    [[nodiscard]] Block MeasureLines(const Font& font, float size, size_t lineCount);
    [[nodiscard]] float FitFontSize(const Font& font);
    [[nodiscard]] bool Fits(const Font& font, float size);
    [[nodiscard]] size_t LinesThatFit() const;
    void Emit(const Font& font, float size, float blockHeight);
    [[nodiscard]] float Step(int item, int lineFirst, float size) const;

    std::string text_;
    TextSettings settings_;
    TextRect rect_;
    bool stale_ = true;
    uint32_t version_ = 0;
    float fontSize_ = 0.0f;
    Vec2 preferredSize_{0.0f, 0.0f};
    int lineCount_ = 0;
    std::vector<TextRun> runs_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<TextCharacter> characters_;
};

} // namespace sf
