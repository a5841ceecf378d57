#pragma once
// The engine's preference store (see Preferences for the guarantees). Open it once at start
// on the data folder; tests open a temporary folder or memory instead. Before Open, and after
// a failed one, values live for this run only and writes return false.

#include <string>
#include <string_view>

namespace sf {

class Preferences;

class Prefs {
public:
    static bool Open(const std::string& folder); // false: nothing will be stored, logged
    static bool OpenInMemory();
    static void Close();

    [[nodiscard]] static int GetInt(std::string_view key, int fallback = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view fallback = {});
    [[nodiscard]] static bool HasKey(std::string_view key);
    // The stored whole number held to min..max (the fallback when none is stored). One outside is
    // said once per key and store, naming the key and the value, and clamped for the run; the
    // store keeps it until the key is written again.
    [[nodiscard]] static int GetIntInRange(std::string_view key, int fallback, int min, int max);
    // The same for a stored number with a fraction; one that is not a number gives the fallback.
    [[nodiscard]] static float GetFloatInRange(std::string_view key, float fallback, float min, float max);

    // False when the change did not reach the disk (logged once per kind of failure); the value
    // holds for this run regardless, so callers may go on without checking.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    [[nodiscard]] static Preferences& Store();
    // Engine only: the store used from now on; null detaches.
    static void Attach(Preferences* store) noexcept;
};

} // namespace sf
