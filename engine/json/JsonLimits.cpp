/*
 * Visits a record's fields without changing them and compares each number and list size with a
 * table of ranges. Enter and Leave keep two forms of the current position in step: path, with list
 * indexes, for messages, and dotted, without them, for the table lookup. The first failure is the
 * one kept, as later callbacks return once they see it.
 */
#include "engine/json/JsonLimits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sf {
namespace {

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
    if (std::floor(value) == value && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    // The shortest text that reads back as the same float: what the file most likely said.
    char buffer[32];
    // 0.1f widened to double is about 0.100000001490116; six digits give "0.1", which already
    // reads back as that float, so the loop stops there.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (static_cast<float>(std::strtod(buffer, nullptr)) == static_cast<float>(value)) break;
    }
    return buffer;
}

} // namespace

void JsonLimits::OnInt(std::string_view key, int& value) { CheckNumber(key, value); }

void JsonLimits::OnFloat(std::string_view key, float& value) { CheckNumber(key, value); }

void JsonLimits::OnObject(std::string_view key, JsonObjectRef object) {
    if (!failure.empty()) return;
    // A list element has an empty key, and OnList has already entered its step.
    const bool named = !key.empty();
    if (named) Enter(key);
    object.Visit(*this);
    if (named) Leave();
}

void JsonLimits::OnList(std::string_view key, JsonListRef list) {
    if (!failure.empty()) return;
    const std::size_t count = list.size(list.list);
    // Checked before Enter, so that the list's own name is looked up as a field of its parent.
    CheckNumber(key, static_cast<double>(count), " entries");
    Enter(key);
    for (std::size_t i = 0; i < count && failure.empty(); ++i) {
        Enter({}, i);
        list.visitElement(list.list, i, *this);
        Leave();
    }
    Leave();
}

void JsonLimits::OnMap(std::string_view key, JsonMapRef map) {
    if (!failure.empty()) return;
    Enter(key);
    map.visitAll(map.map, *this);
    Leave();
}

void JsonLimits::Enter(std::string_view key, std::size_t index) {
    // The old length lets Leave cut dotted back whatever this step adds; a list element adds
    // nothing.
    path.push_back({key, index, dotted.size()});
    if (key.empty()) return;
    if (!dotted.empty()) dotted += '.';
    dotted += key;
}

void JsonLimits::Leave() {
    dotted.resize(path.back().dottedLength);
    path.pop_back();
}

// The failure's text is made only on failure: a level holds thousands of numbers.
void JsonLimits::CheckNumber(std::string_view key, double value, std::string_view unit) {
    if (!failure.empty()) return;
    const JsonLimit* limit = Find(key);
    if (!limit) {
        failure = Where(key) + " has no stated range";
        return;
    }
    // Both ends of the range are allowed.
    if (std::isfinite(value) && value >= limit->min && value <= limit->max) return;
    failure = Where(key) + " is " + NumberText(value) + std::string(unit) + ", outside " + NumberText(limit->min) +
              " to " + NumberText(limit->max);
}

const JsonLimit* JsonLimits::Find(std::string_view key) {
    const std::size_t length = dotted.size();
    // A plain list's elements are "<list>[]"; the list's own name is its count.
    if (key.empty()) dotted += "[]";
    else {
        if (length > 0) dotted += '.';
        dotted += key;
    }
    const JsonLimit* found = nullptr;
    // The first match wins, so an exact name must stand before a suffix that also covers it.
    // Items.Position.x matches ".Position.x", but a top-level Position.x does not, having no dot
    // in front.
    for (const JsonLimit& limit : limits) {
        const bool suffix = limit.field.starts_with('.');
        if (suffix ? std::string_view(dotted).ends_with(limit.field) : dotted == limit.field) {
            found = &limit;
            break;
        }
    }
    dotted.resize(length);
    return found;
}

std::string JsonLimits::Where(std::string_view key) const {
    std::string where;
    for (const Step& step : path) {
        if (step.key.empty()) where += "[" + std::to_string(step.index) + "]";
        else where += (where.empty() ? "" : ".") + std::string(step.key);
    }
    if (!key.empty()) where += (where.empty() ? "" : ".") + std::string(key);
    return where;
}

} // namespace sf
