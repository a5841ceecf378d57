#pragma once
// The user's writable data folder for a program: $XDG_DATA_HOME/<name>, else
// ~/.local/share/<name>. The command line may name another one; that choice is the caller's.

#include <string>
#include <string_view>

namespace sf {

class DataFolder {
public:
    // The default path of the program `name` (one folder name, not empty). XDG_DATA_HOME counts only when absolute (a relative one is invalid);
    // the home folder comes from HOME, else the user database. Empty when no home is known.
    [[nodiscard]] static std::string DefaultPath(std::string_view name);
    // Creates `folder` and its parents; false, logged, when it cannot be made.
    [[nodiscard]] static bool Create(const std::string& folder);
    // DefaultPath(name), created; empty when that fails.
    [[nodiscard]] static std::string Default(std::string_view name);
};

} // namespace sf
