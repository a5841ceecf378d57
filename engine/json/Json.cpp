/*
 * Carries out the non-template half of Json. ParseObject first parses the text into a
 * JsonDocument, then lets a JsonReader fill the record, so syntax errors come with line and column
 * while errors in the values name the source alone. Writing passes the record to a JsonWriter that
 * fills a string.
 */
#include "engine/json/Json.h"

#include <algorithm>

#include "engine/core/FileReader.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace sf {
namespace {

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." → "syntax error ...":
// the position is ours, computed from the byte offset.
std::string PlainReason(std::string reason) {
    if (const size_t tag = reason.find("] "); tag != std::string::npos) reason.erase(0, tag + 2);
    // Other messages keep their colons, since the cut applies just to the position prefix.
    if (reason.starts_with("parse error"))
        if (const size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
    return reason;
}

} // namespace

JsonResult Json::SyntaxError(std::string_view text, std::string_view source, std::size_t byte,
                             std::string_view reason) {
    // Byte 0 and byte 1 both map to the start, and a byte past the end is held to the text's size.
    const std::size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size()); // 0-based
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    JsonResult result;
    result.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    result.column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    result.error = std::string(source) + ":" + std::to_string(result.line) + ":" +
                   std::to_string(result.column) + ": " + PlainReason(std::string(reason));
    return result;
}

JsonResult Json::ParseObject(std::string_view text, JsonObjectRef record, std::string_view source) {
    JsonDocument document;
    if (!document.Parse(text)) return SyntaxError(text, source, document.errorByte(), document.errorReason());
    JsonReader reader;
    // The reader may have filled some fields before failing; Parse passes a copy for that reason.
    if (!reader.Read(document, record)) return {std::string(source) + ": " + reader.error()};
    JsonResult result;
    result.unknownKeys = reader.UnknownTopLevelKeys(JsonResult::kMaxUnknownKeys);
    return result;
}

JsonResult Json::ReadFile(const std::string& path, std::string& text) { return {FileReader::Read(path, text)}; }

std::string Json::SerialiseObject(JsonObjectRef record) {
    std::string out;
    JsonWriter writer(out);
    writer.Write(record);
    return out;
}

} // namespace sf
