#pragma once
// Reading and writing of records that declare their fields with JsonFields.
// Reading is tolerant: any whitespace and key order, unknown keys ignored, a missing key or a
// null keeps the field's value, enum numbers outside the members kept. A value of the wrong
// type fails the read. Writing is compact, keys in declared order, floats in the shortest form
// that reads back as the same float (a non-finite float, which JSON cannot hold, as null).

#include <string>
#include <string_view>
#include <utility>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonResult.h"

namespace sf {

class Json {
public:
    // `source` names the text in errors: a file name, a preference key.
    // On failure `record` is left as it was.
    template <JsonRecord R>
    static JsonResult Parse(std::string_view text, R& record, std::string_view source) {
        R parsed = record;
        JsonResult result = ParseObject(text, JsonObjectRef::Of(parsed), source);
        if (result) record = std::move(parsed);
        return result;
    }

    // Parse of a whole file; errors name `path`.
    template <JsonRecord R>
    static JsonResult Load(const std::string& path, R& record) {
        std::string text;
        if (JsonResult read = ReadFile(path, text); !read) return read;
        return Parse(text, record, path);
    }

    template <JsonRecord R>
    [[nodiscard]] static std::string Serialise(const R& record) {
        // The writer only reads through the visitor; Fields is one non-const function for both.
        return SerialiseObject(JsonObjectRef::Of(const_cast<R&>(record)));
    }

    // A whole file's text, through FileReader (regular files up to its cap); the error names the path.
    static JsonResult ReadFile(const std::string& path, std::string& text);
    // "<source>:<line>:<column>: <reason>" for a syntax error at 1-based `byte` of `text`.
    [[nodiscard]] static JsonResult SyntaxError(std::string_view text, std::string_view source, std::size_t byte,
                                                std::string_view reason);

private:
    static JsonResult ParseObject(std::string_view text, JsonObjectRef record, std::string_view source);
    static std::string SerialiseObject(JsonObjectRef record);
};

} // namespace sf
