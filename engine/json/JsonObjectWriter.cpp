/*
 * Appends one JSON object to the caller's string as the calls arrive, without building a tree. The
 * constructor writes the opening brace and Finish the last closing one, so the object is complete
 * only after Finish, and the string must outlive the writer. depth counts the open braces, and
 * needsComma tells Key whether the current object already has a member.
 */
#include "engine/json/JsonObjectWriter.h"

#include <charconv>
#include <cmath>

#include "engine/json/JsonWriter.h"
#include "engine/core/FloatChars.h"

namespace sf {

JsonObjectWriter::JsonObjectWriter(std::string& target) : out(target) { out += '{'; }

void JsonObjectWriter::Key(std::string_view key) {
    if (needsComma) out += ',';
    JsonWriter::AppendString(out, key);
    out += ':';
    needsComma = true;
}

JsonObjectWriter& JsonObjectWriter::Add(std::string_view key, std::string_view value) {
    Key(key);
    JsonWriter::AppendString(out, value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Add(std::string_view key, std::int64_t value) {
    Key(key);
    out += std::to_string(value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Add(std::string_view key, double value) {
    Key(key);
    if (!std::isfinite(value)) {
        out += "null";
        return *this;
    }
    char buffer[32];
    out.append(buffer, FloatChars::Write(buffer, buffer + sizeof buffer, value));
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Add(std::string_view key, bool value) {
    Key(key);
    out += value ? "true" : "false";
    return *this;
}

JsonObjectWriter& JsonObjectWriter::BeginObject(std::string_view key) {
    Key(key);
    out += '{';
    ++depth;
    needsComma = false;
    return *this;
}

// The outermost object stays open here: an extra call does nothing, and only Finish closes it.
JsonObjectWriter& JsonObjectWriter::EndObject() {
    if (depth > 1) {
        out += '}';
        --depth;
        needsComma = true;
    }
    return *this;
}

void JsonObjectWriter::Finish() {
    while (depth > 0) {
        out += '}';
        --depth;
    }
}

} // namespace sf
