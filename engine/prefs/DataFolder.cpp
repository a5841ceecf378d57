/*
 * Works out a program's data folder from the environment, then makes sure it exists. Default
 * chains DefaultPath and Create, and an empty string stands for failure throughout.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace sf {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

} // namespace

std::string DataFolder::DefaultPath(std::string_view name) {
    std::filesystem::path base = Environment("XDG_DATA_HOME");
    // An unset variable gives an empty path, which is not absolute either, so both cases fall back
    // to the home folder.
    if (!base.is_absolute()) {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return (base / name).string();
}

bool DataFolder::Create(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A separate code keeps the reason from create_directories for the log. Success is judged by
    // the folder being there, so one that already existed counts.
    std::error_code statError;
    if (std::filesystem::is_directory(folder, statError)) return true;
    Log::Error("data folder " + folder + " cannot be created: " + (error ? error.message() : "not a folder"));
    return false;
}

std::string DataFolder::Default(std::string_view name) {
    const std::string folder = DefaultPath(name);
    if (folder.empty()) {
        Log::Error("no data folder: neither XDG_DATA_HOME nor a home folder is known");
        return {};
    }
    return Create(folder) ? folder : std::string();
}

} // namespace sf
