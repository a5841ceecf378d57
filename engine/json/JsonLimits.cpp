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
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (static_cast<float>(std::strtod(buffer, nullptr)) == static_cast<float>(value)) break;
    }
    return buffer;
}

} // namespace

void JsonLimits::OnInt(std::string_view key, int& value) { CheckNumber(key, value, std::to_string(value)); }

void JsonLimits::OnFloat(std::string_view key, float& value) {
    CheckNumber(key, value, NumberText(value));
}

void JsonLimits::OnObject(std::string_view key, JsonObjectRef object) {
    if (!failure.empty()) return;
    const bool named = !key.empty();
    if (named) path.push_back({key});
    object.Visit(*this);
    if (named) path.pop_back();
}

void JsonLimits::OnList(std::string_view key, JsonListRef list) {
    if (!failure.empty()) return;
    const std::size_t count = list.size(list.list);
    CheckNumber(key, static_cast<double>(count), std::to_string(count) + " entries");
    path.push_back({key});
    for (std::size_t i = 0; i < count && failure.empty(); ++i) {
        path.push_back({{}, i});
        list.visitElement(list.list, i, *this);
        path.pop_back();
    }
    path.pop_back();
}

void JsonLimits::OnMap(std::string_view key, JsonMapRef map) {
    if (!failure.empty()) return;
    path.push_back({key});
    map.visitAll(map.map, *this);
    path.pop_back();
}

void JsonLimits::CheckNumber(std::string_view key, double value, const std::string& text) {
    if (!failure.empty()) return;
    const JsonLimit* limit = Find(key);
    if (!limit) {
        failure = Where(key) + " has no stated range";
        return;
    }
    if (std::isfinite(value) && value >= limit->min && value <= limit->max) return;
    failure = Where(key) + " is " + text + ", outside " + NumberText(limit->min) + " to " + NumberText(limit->max);
}

const JsonLimit* JsonLimits::Find(std::string_view key) const {
    std::string dotted;
    for (const Step& step : path)
        if (!step.key.empty()) dotted += (dotted.empty() ? "" : ".") + std::string(step.key);
    // A plain list's elements are "<list>[]"; the list's own name is its count.
    if (key.empty()) dotted += "[]";
    else dotted += (dotted.empty() ? "" : ".") + std::string(key);
    for (const JsonLimit& limit : limits) {
        const bool suffix = limit.field.starts_with('.');
        if (suffix ? std::string_view(dotted).ends_with(limit.field) : dotted == limit.field) return &limit;
    }
    return nullptr;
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
