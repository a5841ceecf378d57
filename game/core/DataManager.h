#pragma once
// The two switches of the settings panel, kept in stored preferences and read anew at every
// request. Both default to on; a stored value other than 1 counts as off.

namespace sf::game {

class DataManager {
public:
    static void SetAudio(bool on);
    [[nodiscard]] static bool GetAudio();
    static void SetVibration(bool on);
    [[nodiscard]] static bool GetVibration();
};

} // namespace sf::game
