#pragma once
// The game's music: the tune that suits the game's state, crossfaded when it changes; silent
// while the sound switch is off; held while the game is paused (the window away, or time
// stopped). It also plays the phrase of the level's outcome, and lets big moments dip the music.

#include <memory>
#include <optional>

#include "engine/scene/MonoSingleton.h"
#include "game/core/GameState.h"

namespace sf {
class AudioClip;
class MusicPlayer;
} // namespace sf

namespace sf::game {

class MusicManager : public MonoSingleton<MusicManager> {
public:
    MusicManager();
    ~MusicManager() override;

    // The music dips to `level` (0..1) for `seconds`.
    void Duck(float level, float seconds);
    [[nodiscard]] const MusicPlayer& player() const { return *music; }
    [[nodiscard]] static const AudioClip& TuneFor(GameState state);

    void Awake() override;
    void Update() override;

private:
    void FollowState(GameState state);

    std::unique_ptr<MusicPlayer> music;
    std::optional<GameState> lastState;
};

} // namespace sf::game
