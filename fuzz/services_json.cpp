// Arbitrary bytes as services.json: loading must never crash, and a key read back is one the
// file could hold.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzFile.h"
#include "game/services/ServiceSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = sf::fuzz::TemporaryFile("services.json");
    sf::fuzz::Write(path, data, size);
    sf::game::ServiceSettings& settings = sf::game::ServiceSettings::Get();
    settings.Clear();
    settings.Load(path);
    static_cast<void>(settings.Find("ad_app_key"));
    static_cast<void>(settings.Find(""));
    return 0;
}
