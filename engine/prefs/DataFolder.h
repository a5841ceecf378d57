#pragma once
// The user's writable data folder: $XDG_DATA_HOME/stickforge, else ~/.local/share/stickforge.
// The command line may name another one (--data-dir); that choice is the caller's.

#include <string>
#include <string_view>

namespace sf {

class DataFolder {
public:
    static constexpr std::string_view kName = "stickforge";

    // The default path. XDG_DATA_HOME counts only when absolute (a relative one is invalid);
    // the home folder comes from HOME, else the user database. Empty when no home is known.
    [[nodiscard]] static std::string DefaultPath();
    // Creates `folder` and its parents; false, logged, when it cannot be made.
    [[nodiscard]] static bool Create(const std::string& folder);
    // DefaultPath(), created; empty when that fails.
    [[nodiscard]] static std::string Default();
};

} // namespace sf
