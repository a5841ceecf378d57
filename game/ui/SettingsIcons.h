#pragma once
// The settings panel's icons on top of the kit: "speaker" and "speakerOff" for the sound,
// "vibration" and "vibrationOff" for the haptics. The off icons carry a slash, so the state
// reads without its colour.

namespace sf::game {

class SettingsIcons {
public:
    // Adds them to the kit once; later calls do nothing.
    static void Register();
};

} // namespace sf::game
