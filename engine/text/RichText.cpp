/*
 * Turns a label's markup into styled byte ranges of the source in one forward pass. Each '<' is
 * tried as a tag, which must be valid in itself and then be accepted by the current style before
 * it counts as markup. A run takes its style from the state at the moment it is made, so pending
 * text is emitted before a tag changes that state. Runs hold offsets, not text, so they mean
 * nothing without the source.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/core/FloatChars.h"

namespace sf {
namespace {

// A longer stretch between '<' and '>' is text (a sentence with a '<' in it), not a tag.
constexpr size_t kMaxTagLength = 64;

enum class TagKind { Bold, Size, Color, Sprite };

// Of size, color and sprite only the field that matches kind is filled, and only on an opening
// tag.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    float size = 0.0f;
    Color color;
    int32_t sprite = -1;
    size_t length = 0; // bytes, '<' and '>' included
};

bool EqualsIgnoringCase(std::string_view a, std::string_view lowerCase) {
    if (a.size() != lowerCase.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lowerCase[i]) return false;
    }
    return true;
}

std::optional<TagKind> KindNamed(std::string_view name) {
    if (EqualsIgnoringCase(name, "b")) return TagKind::Bold;
    if (EqualsIgnoringCase(name, "size")) return TagKind::Size;
    if (EqualsIgnoringCase(name, "color")) return TagKind::Color;
    if (EqualsIgnoringCase(name, "sprite")) return TagKind::Sprite;
    return std::nullopt;
}

// Accepts a number only if it takes up the whole text: "12px" stops at 'p', short of the end, and
// is refused, as is an integer out of range.
template <typename T> std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const auto [end, error] = [&] {
        if constexpr (std::is_floating_point_v<T>) return FloatChars::Read(text.data(), text.data() + text.size(), value);
        else return std::from_chars(text.data(), text.data() + text.size(), value);
    }();
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value after '=' decides whether an opening tag is markup at all.
bool ReadValue(std::string_view value, Tag& tag) {
    switch (tag.kind) {
    case TagKind::Bold:
        return false;
    case TagKind::Size: {
        const auto size = WholeNumber<float>(value);
        // NaN would pass the <= 0 test, so the finite check has to stand beside it.
        if (!size || !std::isfinite(*size) || *size <= 0.0f) return false;
        tag.size = *size;
        return true;
    }
    case TagKind::Color: {
        const auto color = Color::Parse(value);
        if (!color) return false;
        tag.color = *color;
        return true;
    }
    case TagKind::Sprite: {
        const auto sprite = WholeNumber<int32_t>(value);
        if (!sprite || *sprite < 0) return false;
        tag.sprite = *sprite;
        return true;
    }
    }
    return false;
}

// The tag that starts at source[at] == '<', if it is one of ours with a valid value.
std::optional<Tag> ReadTag(std::string_view source, size_t at) {
    // Looks at most 64 bytes ahead, so a text full of '<' stays linear to parse. Another '<' also
    // ends the search: in "a < b <b>" the first one fails and the second is then tried on its own.
    size_t end = at + 1;
    while (end < source.size() && source[end] != '>' && source[end] != '<' && end - at < kMaxTagLength)
        ++end;
    if (end >= source.size() || source[end] != '>') return std::nullopt;
    std::string_view body = source.substr(at + 1, end - at - 1);
    Tag tag;
    // For "<size=24>" the end lies 8 bytes on, so the body is the 7 bytes "size=24" and the length
    // is 9.
    tag.length = end - at + 1;
    tag.closing = !body.empty() && body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    const size_t equals = body.find('=');
    const auto kind = KindNamed(body.substr(0, equals));
    if (!kind) return std::nullopt;
    tag.kind = *kind;
    const bool hasValue = equals != std::string_view::npos;
    // A closing tag takes no value and a sprite has nothing to close, so "</b=1>" and "</sprite>"
    // stay text.
    if (tag.closing) return hasValue || tag.kind == TagKind::Sprite ? std::nullopt : std::optional(tag);
    if (tag.kind == TagKind::Bold) return hasValue ? std::nullopt : std::optional(tag);
    if (!hasValue || !ReadValue(body.substr(equals + 1), tag)) return std::nullopt;
    return tag;
}

// The open values of one tag kind, innermost on top. Push does not check for room, so Accepts must
// have agreed first; Pop on an empty stack does nothing, which is how a stray closing tag is
// dropped.
template <typename T> struct StyleStack {
    std::array<T, RichText::kMaxNesting> values{};
    int depth = 0;

    [[nodiscard]] bool IsFull() const { return depth == RichText::kMaxNesting; }
    void Push(const T& value) { values[static_cast<size_t>(depth++)] = value; }
    void Pop() {
        if (depth > 0) --depth;
    }
    [[nodiscard]] const T* Top() const {
        return depth > 0 ? &values[static_cast<size_t>(depth - 1)] : nullptr;
    }
};

struct Style {
    // Bold has no value to restore, so a counter is enough: in "<b><b>x</b>y</b>" y is still bold
    // at depth 1.
    int boldDepth = 0;
    StyleStack<float> sizes;
    StyleStack<Color> colors;

    // False when the tag cannot be honoured and must show as text.
    [[nodiscard]] bool Accepts(const Tag& tag) const {
        if (tag.closing) return true;
        if (tag.kind == TagKind::Size) return !sizes.IsFull();
        if (tag.kind == TagKind::Color) return !colors.IsFull();
        return true;
    }

    void Apply(const Tag& tag) {
        switch (tag.kind) {
        case TagKind::Bold:
            boldDepth = tag.closing ? std::max(0, boldDepth - 1) : boldDepth + 1;
            break;
        case TagKind::Size:
            if (tag.closing)
                sizes.Pop();
            else
                sizes.Push(tag.size);
            break;
        case TagKind::Color:
            if (tag.closing)
                colors.Pop();
            else
                colors.Push(tag.color);
            break;
        case TagKind::Sprite:
            break;
        }
    }

    [[nodiscard]] TextRun Run(size_t begin, size_t end) const {
        TextRun run;
        run.begin = static_cast<uint32_t>(begin);
        run.end = static_cast<uint32_t>(end);
        run.bold = boldDepth > 0;
        if (const float* size = sizes.Top()) run.size = *size;
        if (const Color* color = colors.Top()) {
            run.hasColor = true;
            run.color = *color;
        }
        return run;
    }
};

} // namespace

// "a<b>x</b>" gives the runs [0, 1) plain and [4, 5) bold. Scanning single bytes is enough,
// because in UTF-8 no multi-byte character contains the byte '<'.
void RichText::Parse(std::string_view source, std::vector<TextRun>& runs) {
    runs.clear();
    Style style;
    size_t textStart = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) runs.push_back(style.Run(textStart, end));
    };
    for (size_t i = 0; i < source.size();) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const auto tag = ReadTag(source, i);
        if (!tag || !style.Accepts(*tag)) {
            ++i; // a '<' that starts no tag is text
            continue;
        }
        // Must come before Apply, or the text in front of the tag would get the style that starts
        // behind it.
        flushText(i);
        if (tag->kind == TagKind::Sprite) {
            TextRun sprite = style.Run(i, i + tag->length);
            sprite.sprite = tag->sprite;
            runs.push_back(sprite);
        } else {
            style.Apply(*tag);
        }
        i += tag->length;
        textStart = i;
    }
    flushText(source.size());
}

} // namespace sf
