#pragma once
// The publishing account's identifiers and secrets (ad app key, analytics game id and secret,
// attribution event tokens). They are configuration, never code: read from `services.json`
// in the config folder, each overridable by an environment variable STICKFORGE_<KEY>
// (upper case). Values are never logged; a missing one is reported by its key only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sf::game {

class ServiceSettings {
public:
    [[nodiscard]] static ServiceSettings& Get();

    // Reads `path` (a missing file is fine: everything comes from the environment then).
    void Load(const std::string& path);
    void Set(std::string key, std::string value); // tests and tools
    void Clear();

    // The environment wins over the file.
    [[nodiscard]] std::optional<std::string> Find(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace sf::game
