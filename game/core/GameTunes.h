#pragma once
// The game's music, made by our own sequencer: "Run" while a level is played, "Lobby" before the
// first touch and after the level's outcome.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Tune.h"

namespace sf::game {

class GameTunes {
public:
    static constexpr const char* kRun = "Run";
    static constexpr const char* kLobby = "Lobby";

    [[nodiscard]] static const std::vector<Tune>& Tunes();
    // Starts rendering every tune beside the caller, once for the whole process: a loop takes a
    // moment to make, which the start-up need not wait for.
    static void Prepare();
    // Waits for the tunes to be rendered (rendering them if nobody prepared them); a silent clip
    // for a name no tune has.
    [[nodiscard]] static const AudioClip& Clip(const char* name);
};

} // namespace sf::game
