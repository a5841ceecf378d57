// Arbitrary bytes as the preferences database. Opening must never crash and must end with a
// usable store: the file read as it is, or moved aside and a fresh one started.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

std::string folder;

void Empty(const std::string& path) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
        std::filesystem::remove_all(entry, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::Log::SetConsole(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "sf_fuzz_prefs_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Empty(folder);
    const std::string database = folder + "/preferences.db";
    std::ofstream(database, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    sf::Preferences prefs;
    if (!prefs.Open(folder)) __builtin_trap();
    // Reads of whatever survived, of every type.
    static_cast<void>(prefs.GetInt("key"));
    static_cast<void>(prefs.GetFloat("key"));
    static_cast<void>(prefs.GetString("key"));
    static_cast<void>(prefs.SetInt("written", 1));
    prefs.Close();
    return 0;
}
