#pragma once
// Writes a whole file so that a reader sees either the old text or the new one, never a part:
// the text goes to a temporary file beside the target, which then replaces it. A failed write
// leaves the old file as it was.

#include <string>
#include <string_view>

namespace sf {

class FileWriter {
public:
    // Empty on success; otherwise one line naming the path and the reason.
    [[nodiscard]] static std::string Write(const std::string& path, std::string_view text);
};

} // namespace sf
