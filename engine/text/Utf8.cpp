/*
 * Decodes one code point per call: the lead byte picks a row of the form table, each continuation
 * byte adds six bits, and the value is range-checked before it is returned.
 */
#include "engine/text/Utf8.h"

namespace sf {
namespace {

struct SequenceForm {
    unsigned char leadMask, leadBits; // lead & mask == bits
    size_t length;                    // bytes, lead included
    char32_t smallest;                // below this the sequence is overlong
};

constexpr SequenceForm kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

} // namespace

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80) return lead;
    for (const SequenceForm& form : kForms) {
        if ((lead & form.leadMask) != form.leadBits) continue;
        const size_t start = pos - 1;
        if (start + form.length > text.size()) return kReplacementCharacter;
        // The mask strips the length marker from the lead. E2 82 AC keeps 2, then adds 0x02 and
        // 0x2C, giving 0x20AC.
        char32_t value = lead & static_cast<unsigned char>(~form.leadMask);
        for (size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(text[start + i]);
            if ((next & 0xC0) != 0x80) return kReplacementCharacter;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < form.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return kReplacementCharacter;
        // Until here `pos` is just past the lead, so a failed sequence resumes at its second byte.
        pos = start + form.length;
        return value;
    }
    return kReplacementCharacter;
}

} // namespace sf
