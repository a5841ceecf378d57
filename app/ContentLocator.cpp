/*
 * Lists the possible content folders in order of preference and picks the first that exists.
 */
#include "app/ContentLocator.h"

#include <filesystem>
#include <system_error>

namespace sf {

std::vector<std::string> ContentLocator::Candidates(const std::string& executableFolder) {
    std::vector<std::string> out;
    if (!executableFolder.empty()) {
        const std::filesystem::path beside(executableFolder);
        out.push_back((beside / "content").lexically_normal().string());
        // Tidied as text only, without touching the disk: "/opt/bin" gives
        // "/opt/share/stickforge/content".
        out.push_back((beside / ".." / "share" / "stickforge" / "content").lexically_normal().string());
    }
    out.emplace_back(SF_INSTALLED_CONTENT_DIR);
    out.emplace_back(SF_SOURCE_CONTENT_DIR);
    return out;
}

std::string ContentLocator::FirstExisting(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        // The error_code overload keeps an unreadable path from throwing; it counts as not a
        // folder.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return {};
}

} // namespace sf
