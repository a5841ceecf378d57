/*
 * Turns a visited record into compact JSON, appended to the caller's string. Each typed handler
 * first calls BeginValue, which places the comma and key, and then appends its value; objects and
 * maps pass this writer back to their visitor, so nesting is plain recursion. Two flags carry the
 * state between calls: one says that the next value takes no key, the other that the current
 * object already has a member.
 */
#include "engine/json/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FloatChars.h"
namespace sf {

void JsonWriter::Write(JsonObjectRef record) {
    // The root has no key either, so it goes through as a list element and BeginValue writes
    // nothing before its brace.
    inElement = true;
    OnObject({}, record);
}

void JsonWriter::AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0.0f && std::signbit(value)) {
        out += "-0.0"; // "-0" would read back as the integer 0
        return;
    }
    char text[32];
    const auto end = FloatChars::Write(text, text + sizeof text, value);
    out.append(text, end);
}

void JsonWriter::AppendString(std::string& out, std::string_view text) {
    // Keys and most values are plain ASCII: no escape, no check.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void JsonWriter::OnInt(std::string_view key, int& value) {
    BeginValue(key);
    // Room enough for the longest 32-bit value: -2147483648 takes 11 characters.
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

void JsonWriter::OnFloat(std::string_view key, float& value) {
    BeginValue(key);
    AppendFloat(out, value);
}

void JsonWriter::OnBool(std::string_view key, bool& value) {
    BeginValue(key);
    out += value ? "true" : "false";
}

void JsonWriter::OnString(std::string_view key, std::string& value) {
    BeginValue(key);
    AppendString(out, value);
}

void JsonWriter::OnObject(std::string_view key, JsonObjectRef object) {
    BeginValue(key);
    out += '{';
    needsComma = false;
    object.Visit(*this);
    out += '}';
    // The visit leaves the flag as the inner object had it, false if that was empty. Without this,
    // {"a":{},"b":1} would lose its comma.
    needsComma = true;
}

void JsonWriter::OnList(std::string_view key, JsonListRef list) {
    BeginValue(key);
    out += '[';
    const std::size_t count = list.size(list.list);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        // Set again for every element, because BeginValue clears it on use.
        inElement = true;
        list.visitElement(list.list, i, *this);
    }
    out += ']';
    needsComma = true;
}

void JsonWriter::OnMap(std::string_view key, JsonMapRef map) {
    BeginValue(key);
    out += '{';
    needsComma = false;
    map.visitAll(map.map, *this);
    out += '}';
    needsComma = true;
}

void JsonWriter::BeginValue(std::string_view key) {
    if (inElement) {
        // Cleared before the value is written, so that the members of an object element still get
        // their keys.
        inElement = false;
        return;
    }
    if (needsComma) out += ',';
    AppendString(out, key);
    out += ':';
    needsComma = true;
}

} // namespace sf
