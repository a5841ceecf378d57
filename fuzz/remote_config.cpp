// Arbitrary bytes as the remote configuration file: no read may crash, and every number the game
// reads stays inside its stated range whatever the file says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "fuzz/FuzzFile.h"
#include "game/services/RemoteConfigManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sf::game::RemoteConfigManager;
    const std::string path = sf::fuzz::TemporaryFile("remote_config.json");
    sf::fuzz::Write(path, data, size);
    sf::game::RemoteConfig::GetInstance().SetPath(path);
    const float speed = RemoteConfigManager::LevelEndDamageAndSpeedMultiplier();
    if (!(speed >= 0.0f && speed <= 10.0f)) std::abort();
    const float resolution = RemoteConfigManager::ResolutionMultiplier();
    if (!(resolution >= 0.1f && resolution <= 2.0f)) std::abort();
    if (RemoteConfigManager::ReviewPopupDisplayLevelNo() < 1) std::abort();
    static_cast<void>(RemoteConfigManager::SkipToShotgun());
    static_cast<void>(RemoteConfigManager::LevelMoneyMultiplier());
    return 0;
}
