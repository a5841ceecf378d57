#include "engine/core/FloatChars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace sf {
namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kLibraryHasFloats = true;
#else
constexpr bool kLibraryHasFloats = false;
#endif

constexpr std::size_t kLongestNumber = 64; // longer text is no number a file of ours holds

template <typename T>
char* LibraryWrite(char* first, char* last, T value) {
    // The branch not taken is discarded for each T, so a library without the floating-point
    // overloads still compiles this.
    if constexpr (kLibraryHasFloats) {
        const std::to_chars_result result = std::to_chars(first, last, value);
        return result.ec == std::errc() ? result.ptr : first;
    } else {
        return FloatChars::PrintShortest(first, last, static_cast<double>(value), std::is_same_v<T, float>);
    }
}

template <typename T>
std::from_chars_result LibraryRead(const char* first, const char* last, T& value) {
    if constexpr (kLibraryHasFloats) {
        return std::from_chars(first, last, value);
    } else {
        double wide = 0.0;
        const std::from_chars_result result = FloatChars::Scan(first, last, wide, std::is_same_v<T, float>);
        if (result.ec == std::errc()) value = static_cast<T>(wide);
        return result;
    }
}

// A float has to be read back as a float: "0.1" parsed as a double differs from 0.1f widened to
// double, so short texts would be turned down.
bool ReadsBack(const char* text, double value, bool single) {
    if (single) return std::strtof(text, nullptr) == static_cast<float>(value);
    return std::strtod(text, nullptr) == value;
}

} // namespace

char* FloatChars::Write(char* first, char* last, double value) { return LibraryWrite(first, last, value); }

char* FloatChars::Write(char* first, char* last, float value) { return LibraryWrite(first, last, value); }

std::from_chars_result FloatChars::Read(const char* first, const char* last, double& value) {
    return LibraryRead(first, last, value);
}

std::from_chars_result FloatChars::Read(const char* first, const char* last, float& value) {
    return LibraryRead(first, last, value);
}

char* FloatChars::PrintShortest(char* first, char* last, double value, bool single) {
    char text[kLongestNumber];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        const int most = single ? std::numeric_limits<float>::max_digits10 : std::numeric_limits<double>::max_digits10;
        int digits = 1;
        // Tries one more significant digit each turn. max_digits10 (9 for float, 17 for double) is
        // enough for any finite value to read back, so the break is reached with `digits` at the
        // shortest count.
        for (; digits <= most; ++digits) {
            length = std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (ReadsBack(text, value, single)) break;
        }
        // %g writes 123456790 as 1.2345679e+08; the same digits without an exponent can be shorter.
        const int exponent = value == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
        char fixed[kLongestNumber];
        // Precision is the count of decimals that keeps `digits` significant digits. A float near
        // 123456790 needs 8 digits and has exponent 8, so max(8 - 1 - 8, 0) = 0 decimals: 9
        // characters instead of 13.
        const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", std::max(digits - 1 - exponent, 0), value);
        // snprintf returns the length the full text would have, so a result cut off by the buffer
        // is turned down here. On equal length the %g form stays.
        if (fixedLength > 0 && fixedLength < length && static_cast<std::size_t>(fixedLength) < sizeof fixed &&
            ReadsBack(fixed, value, single)) {
            std::memcpy(text, fixed, static_cast<std::size_t>(fixedLength) + 1);
            length = fixedLength;
        }
    }
    // The output gets no terminator; the returned pointer marks its end.
    if (length <= 0 || length > last - first) return first;
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return first + length;
}

std::from_chars_result FloatChars::Scan(const char* first, const char* last, double& value, bool single) {
    const std::size_t length = static_cast<std::size_t>(last - first);
    // strtod would skip leading blanks and accept '+', so the first character is checked here.
    // Letters pass because "inf" and "nan" are numbers too.
    const bool signOrDigit = length > 0 && (*first == '-' || *first == '.' || std::isalnum(static_cast<unsigned char>(*first)));
    // The range has no terminator but strtod needs one, so the copy must leave a byte free: 63
    // characters at most.
    if (!signOrDigit || length >= kLongestNumber) return {first, std::errc::invalid_argument};
    char text[kLongestNumber];
    std::memcpy(text, first, length);
    text[length] = '\0';
    const char* digits = text[0] == '-' ? text + 1 : text;
    // strtod would read hexadecimal here. "-0x1F" gives -0.0 with the end two characters in, at
    // the 'x'.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == text ? 0.0 : -0.0; // the general form reads the "0" and stops at the 'x'
        return {first + (digits - text) + 1, std::errc()};
    }
    // strtod leaves errno alone on success, so an old ERANGE would otherwise be taken for this
    // call's.
    errno = 0;
    char* end = nullptr;
    const double read = single ? static_cast<double>(std::strtof(text, &end)) : std::strtod(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text);
    // ERANGE can also come with a subnormal result, which is still a usable number; only overflow
    // to infinity and underflow to zero are errors.
    if (errno == ERANGE && (std::isinf(read) || read == 0.0)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

} // namespace sf
