/*
 * Turns numbers into display text and starts grouped transform tweens. Both shortened-number
 * overloads pick a unit through Shorten and pass the quotient to FormatFloat, which rounds and
 * trims by itself rather than leave that to printf.
 */
#include "game/core/Extentions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/FloatChars.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace sf::game {

// Only placeholders after the point matter; whatever stands before it is ignored. For 1.5 with
// "0.##", two decimals give "1.50" and the trim leaves "1.5".
std::string Extentions::FormatFloat(float value, std::string_view format) {
    if (format.empty()) {
        char buffer[32];
        return std::string(buffer, FloatChars::Write(buffer, buffer + sizeof buffer, value));
    }
    // Digits after the point: '0' always shown, '#' shown when not zero.
    const size_t point = format.find('.');
    int required = 0, optional = 0;
    if (point != std::string_view::npos)
        for (char c : format.substr(point + 1)) {
            if (c == '0') ++required;
            else if (c == '#') ++optional;
        }
    const int decimals = required + optional;
    // Away from zero at the midpoint, as money amounts are expected to round.
    const double scale = std::pow(10.0, decimals);
    // Rounding comes first because printf commonly takes an exact tie to the even digit: 2.5 with
    // "0" gives 3 here, not 2.
    double rounded = std::round(static_cast<double>(value) * scale) / scale;
    if (rounded == 0.0) rounded = 0.0; // drops the sign of a negative zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text(buffer);
    // At most as many zeros go as there are '#', so required ones stay: 2 with "0.0#" prints
    // "2.00" and becomes "2.0".
    if (optional > 0) {
        size_t keep = text.size();
        int trimmable = optional;
        while (trimmable-- > 0 && text[keep - 1] == '0') --keep;
        // With no digit left after it, the point goes too: 2 with "0.##" ends as "2".
        if (text[keep - 1] == '.') --keep;
        text.resize(keep);
    }
    return text;
}

namespace {

struct Shortened {
    float quotient;
    const char* suffix;
};

// Expects at least 1000, as the callers handle smaller numbers; 1500 gives 1.5 and "K".
Shortened Shorten(float number) {
    if (number < 1'000'000.0f) return {number / 1000.0f, "K"};
    if (number < 1'000'000'000.0f) return {number / 1'000'000.0f, "M"};
    return {number / 1'000'000'000.0f, "B"};
}

} // namespace

std::string Extentions::ToStringShortenedNumber(int number, std::string_view format) {
    if (number < 1000) return std::to_string(number);
    const Shortened s = Shorten(static_cast<float>(number));
    return FormatFloat(s.quotient, format) + s.suffix;
}

std::string Extentions::ToStringShortenedNumber(float number, std::string_view format) {
    if (number < 1000.0f) return FormatFloat(number, format);
    const Shortened s = Shorten(number);
    return FormatFloat(s.quotient, format) + s.suffix;
}

std::string Extentions::ToStringTime(int seconds) {
    if (seconds < 60) return std::to_string(seconds);
    char buffer[32];
    if (seconds < 3600) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    } else {
        // 3725 gives 1, 62 % 60 = 2 and 5, so "1:02:05".
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    }
    return buffer;
}

// Direct children only, in index order; the pointers are borrowed and hold only while the children
// live.
std::vector<Transform*> Extentions::GetChildren(const Transform& transform) {
    std::vector<Transform*> children;
    children.reserve(transform.childCount());
    for (size_t i = 0; i < transform.childCount(); ++i) children.push_back(&transform.GetChild(i));
    return children;
}

// The three tweens share duration, ease and delay, so they run in step.
void Extentions::DOTranslate(Transform& object, const Transform& target, float duration, Ease ease, float delay) {
    Tweens::Move(object, target.position(), duration).SetEase(ease).SetDelay(delay);
    Tweens::Rotate(object, target.eulerAngles(), duration).SetEase(ease).SetDelay(delay);
    Tweens::Scale(object, target.localScale(), duration).SetEase(ease).SetDelay(delay);
}

// Local values are taken over unchanged, so under different parents the two may end at different
// world poses.
void Extentions::DOLocalTranslate(Transform& object, const Transform& target, float duration, Ease ease, float delay) {
    Tweens::LocalMove(object, target.localPosition(), duration).SetEase(ease).SetDelay(delay);
    Tweens::LocalRotate(object, target.localEulerAngles(), duration).SetEase(ease).SetDelay(delay);
    Tweens::Scale(object, target.localScale(), duration).SetEase(ease).SetDelay(delay);
}

} // namespace sf::game
