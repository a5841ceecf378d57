#pragma once
// Reads a whole file that comes from outside (shipped data, configuration): only a regular file,
// and only up to a size cap, so a device, a FIFO or a huge file can neither block nor exhaust
// memory. The FIFO check happens without blocking on open.

#include <cstddef>
#include <string>

namespace sf {

class FileReader {
public:
    // Larger than any file the game ships or writes (the biggest is about 50 KB).
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

    // The file's bytes into `text`; on failure `text` is left as it was and the returned line
    // names the path and the reason. Empty on success.
    [[nodiscard]] static std::string Read(const std::string& path, std::string& text,
                                          std::size_t maxBytes = kDefaultMaxBytes);
};

} // namespace sf
