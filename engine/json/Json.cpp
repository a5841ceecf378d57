#include "engine/json/Json.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace sf {
namespace {

// nlohmann's document builder, plus the byte position and reason of a syntax error, which its
// exceptions carry only for some errors (a number overflow has none).
class PositionedDocumentBuilder {
public:
    explicit PositionedDocumentBuilder(nlohmann::json& root) : builder(root, false) {}

    bool null() { return builder.null(); }
    bool boolean(bool value) { return builder.boolean(value); }
    bool number_integer(nlohmann::json::number_integer_t value) { return builder.number_integer(value); }
    bool number_unsigned(nlohmann::json::number_unsigned_t value) { return builder.number_unsigned(value); }
    bool number_float(nlohmann::json::number_float_t value, const std::string& text) {
        return builder.number_float(value, text);
    }
    bool string(std::string& value) { return builder.string(value); }
    bool binary(nlohmann::json::binary_t& value) { return builder.binary(value); }
    bool start_object(std::size_t count) { return builder.start_object(count); }
    bool key(std::string& value) { return builder.key(value); }
    bool end_object() { return builder.end_object(); }
    bool start_array(std::size_t count) { return builder.start_array(count); }
    bool end_array() { return builder.end_array(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        errorByte = position;
        reason = ex.what();
        return false;
    }

    std::size_t errorByte = 0; // 1-based index of the last byte read, one past the end at the end
    std::string reason;

private:
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder;
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." → "syntax error ...":
// the position is ours, computed from the byte offset.
std::string PlainReason(std::string reason) {
    if (const size_t tag = reason.find("] "); tag != std::string::npos) reason.erase(0, tag + 2);
    if (reason.starts_with("parse error"))
        if (const size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
    return reason;
}

JsonResult SyntaxError(std::string_view text, std::string_view source, std::size_t byte, const std::string& reason) {
    const std::size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size()); // 0-based
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    JsonResult result;
    result.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    result.column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    result.error = std::string(source) + ":" + std::to_string(result.line) + ":" + std::to_string(result.column) +
                   ": " + PlainReason(reason);
    return result;
}

} // namespace

JsonResult Json::ParseObject(std::string_view text, JsonObjectRef record, std::string_view source) {
    nlohmann::json document;
    PositionedDocumentBuilder builder(document);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        return SyntaxError(text, source, builder.errorByte, builder.reason);
    JsonReader reader;
    if (!reader.Read(document, record)) return {std::string(source) + ": " + reader.error()};
    return {};
}

JsonResult Json::ReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {path + ": cannot open: " + std::strerror(errno)};
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad()) return {path + ": cannot read: " + std::strerror(errno)};
    text = std::move(contents).str();
    return {};
}

std::string Json::SerialiseObject(JsonObjectRef record) {
    std::string out;
    JsonWriter writer(out);
    writer.Write(record);
    return out;
}

} // namespace sf
