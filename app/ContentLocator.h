#pragma once
// Where the shipped data folder is when the command line does not say: beside the executable
// (a copied or unpacked build), in the install prefix next to it (bin/ and share/stickforge/),
// or the source tree the build came from (running from the build tree).

#include <string>
#include <vector>

namespace sf {

class ContentLocator {
public:
    // The places to look, in order, for an executable in `executableFolder`.
    [[nodiscard]] static std::vector<std::string> Candidates(const std::string& executableFolder);
    // The first candidate that is a folder; empty when none is.
    [[nodiscard]] static std::string FirstExisting(const std::vector<std::string>& candidates);
};

} // namespace sf
