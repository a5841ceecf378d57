#pragma once
// Outcome of reading a JSON record: empty `error` on success.

#include <cstddef>
#include <string>

namespace sf {

struct [[nodiscard]] JsonResult {
    // "<source>:<line>:<column>: <what>" for text that is not JSON,
    // "<source>: <path>: <what>" for a value of the wrong type ("RoadParts[3].Position.x").
    std::string error;
    std::size_t line = 0;   // 1-based line of a syntax error, 0 otherwise
    std::size_t column = 0; // 1-based byte column of a syntax error, 0 otherwise

    [[nodiscard]] bool ok() const noexcept { return error.empty(); }
    [[nodiscard]] explicit operator bool() const noexcept { return ok(); }
};

} // namespace sf
