#pragma once
// The rich-text subset of labels:
//   <b>..</b>                  bold face
//   <size=N>..</size>          font size N, canvas units per em (the unit of the label's own size)
//   <color=#RRGGBB>..</color>  colour; also #RRGGBBAA and the names Color::Parse knows
//   <sprite=N>                 inline sprite N, one em wide
// Tags nest, each kind on its own stack, so "<b><color=red>x</b>y</color>" closes as written. Tag
// names are case-insensitive. A tag is markup as a whole or text as a whole, never half of each:
// anything between '<' and '>' that is not one of the tags above with a valid value (an unknown
// tag, "<size=big>", a lone '<') is shown as written, so a mistake is visible rather than silently
// lost. A closing tag with nothing open is dropped; an opening tag never closed lasts to the end.

#include "engine/core/Color.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sf {

struct TextRun {
    uint32_t begin = 0, end = 0; // bytes of the source: the text shown, or a sprite's whole tag
    int32_t sprite = -1;         // >= 0: an inline sprite instead of text
    bool bold = false;
    float size = 0.0f;     // font size from <size=N>, canvas units per em; 0: the label's own
    bool hasColor = false; // colour from <color=...>; otherwise the label's own
    Color color;
};

class RichText {
public:
    // Nesting deeper than this for one tag kind is shown as text.
    static constexpr int kMaxNesting = 16;

    // Splits `source` into runs of one style each, in order; `runs` is cleared first and keeps its
    // capacity. Runs never hold tag bytes, except a sprite run, which is its tag.
    static void Parse(std::string_view source, std::vector<TextRun>& runs);
};

} // namespace sf
