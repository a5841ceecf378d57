#pragma once
// Floating-point numbers to and from text in the shortest form that reads back exactly, as
// std::to_chars and std::from_chars do. libc++ 13 (the browser build's) has those for integers
// only: there the printf family stands in, held to the same rules.

#include <charconv>
#include <system_error>

namespace sf {

class FloatChars {
public:
    // The shortest text that reads back as `value`; nothing is written (and `first` comes back)
    // when it does not fit.
    [[nodiscard]] static char* Write(char* first, char* last, double value);
    [[nodiscard]] static char* Write(char* first, char* last, float value);
    // A number in from_chars' general form (no leading '+', blank or "0x"); `value` is left as
    // it was on any error.
    [[nodiscard]] static std::from_chars_result Read(const char* first, const char* last, double& value);
    [[nodiscard]] static std::from_chars_result Read(const char* first, const char* last, float& value);

    // The stand-ins themselves, open so that they are tested where the library has the originals.
    [[nodiscard]] static char* PrintShortest(char* first, char* last, double value, bool single);
    [[nodiscard]] static std::from_chars_result Scan(const char* first, const char* last, double& value,
                                                     bool single);
};

} // namespace sf
