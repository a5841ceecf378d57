#pragma once
// The game's mix: what each kind of sound ("role") gets (level, how many at once, how close
// together, whether the music dips under it) and the designed answers to events ("cues").

#include <string_view>

namespace sf::game {

enum class SoundRole : int { Shot, Pickup, Hit, Gate, Progress, Reward, Interface, Outcome, Count };

enum class SoundCue : int {
    Coin,           // money picked up on the road, over the coin's tick
    CoinCounted,    // a flying coin reaches the counter
    StickmenLost,   // the gun loses stickmen, whatever took them
    GatePlus,
    GateMinus,
    WeaponUp,       // the gun climbs to the next weapon
    BlockBreak,
    StickmanThrown, // thrown at the level's end
    LevelWon,
    LevelLost,
    ButtonTap,
    ReviveTick,     // each second of the revive countdown
    ReviveLastTick,
    Count
};

struct RoleMix {
    float gain = 1.0f;          // over the caller's volume, 0..1
    int voiceLimit = 2;         // sounds of one clip in this role at once; a new one cuts the oldest
    float spacing = 0.0f;       // seconds between starts of one clip in this role
    bool dropWhenClose = false; // a start closer than `spacing` is dropped; else it waits its turn
    float duckLevel = 1.0f;     // the music's level under it, 1: no dip
    float duckSeconds = 0.0f;   // how long the dip holds
};

struct CueDef {
    const char* clip = "";
    SoundRole role = SoundRole::Interface;
    float volume = 1.0f;                    // 0..1
    float lowPitch = 1.0f, highPitch = 1.0f; // drawn anew at every play, so repeats do not tire
};

class SoundMix {
public:
    static constexpr float kMusicVolume = 0.3f; // under every event sound
    static constexpr float kMusicFade = 1.2f;   // seconds of a crossfade between tunes
    static constexpr float kMusicFirstFade = 0.15f; // seconds of the fade-in from silence

    [[nodiscard]] static const RoleMix& Role(SoundRole role) noexcept;
    [[nodiscard]] static const CueDef& Cue(SoundCue cue) noexcept;
    // The role of a clip asked for by name alone.
    [[nodiscard]] static SoundRole RoleOfClip(std::string_view clip) noexcept;
    [[nodiscard]] static std::string_view Name(SoundRole role) noexcept;
    [[nodiscard]] static std::string_view Name(SoundCue cue) noexcept;
};

} // namespace sf::game
