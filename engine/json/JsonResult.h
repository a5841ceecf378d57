#pragma once
// Outcome of reading a JSON record: empty `error` on success.

#include <cstddef>
#include <string>
#include <vector>

namespace sf {

struct [[nodiscard]] JsonResult {
    // "<source>:<line>:<column>: <what>" for text that is not JSON,
    // "<source>: <path>: <what>" for a value of the wrong type ("RoadParts[3].Position.x").
    std::string error;
    std::size_t line = 0;   // 1-based line of a syntax error, 0 otherwise
    std::size_t column = 0; // 1-based byte column of a syntax error, 0 otherwise
    // Top-level keys the record does not declare (ignored), at most kMaxUnknownKeys of them.
    std::vector<std::string> unknownKeys{};
    static constexpr std::size_t kMaxUnknownKeys = 8;

    [[nodiscard]] bool ok() const noexcept { return error.empty(); }
    [[nodiscard]] explicit operator bool() const noexcept { return ok(); }
};

} // namespace sf
