/*
 * Writes the text to a ".writing" file beside the target and renames it over the target once the
 * stream has closed. If writing or renaming fails, the temporary file is removed.
 */
#include "engine/core/FileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sf {

std::string FileWriter::Write(const std::string& path, std::string_view text) {
    const std::string temporary = path + ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return path + ": cannot be written";
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes out buffered bytes so that a failure such as a full disk shows in the stream
        // state before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return path + ": write failed";
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return path + ": " + error.message();
    }
    return {};
}

} // namespace sf
