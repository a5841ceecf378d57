/*
 * Maps the game's state to one of two tunes each frame and drives the music player with it. Awake
 * has to run before Update or Duck, since both use the player it creates without a check. Update
 * records the state through FollowState first, then chooses the tune from that record, applies the
 * pause and advances the player.
 */
#include "game/core/MusicManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTunes.h"
#include "game/core/SoundMix.h"

namespace sf::game {

MusicManager::MusicManager() = default;
MusicManager::~MusicManager() = default;

void MusicManager::Awake() {
    // Made before the device opens, so a recording does not start with the time they take.
    for (const GameState state : {GameState::Standby, GameState::Playing}) (void)TuneFor(state);
    music = std::make_unique<MusicPlayer>(AudioBackend::Device());
    music->SetVolume(SoundMix::kMusicVolume);
}

// Success and Fail fall to the lobby tune, so the run tune ends with the level's outcome.
const AudioClip& MusicManager::TuneFor(GameState state) {
    const bool inLevel = state == GameState::Playing || state == GameState::LevelEnd;
    return GameTunes::Clip(inLevel ? GameTunes::kRun : GameTunes::kLobby);
}

void MusicManager::Duck(float level, float seconds) { music->Duck(level, seconds); }

void MusicManager::Update() {
    const GameManager* game = GameManager::Instance();
    FollowState(game ? game->gameState : GameState::Standby);
    // The first tune comes in at once; later ones crossfade.
    const float fade = music->tune() ? SoundMix::kMusicFade : SoundMix::kMusicFirstFade;
    if (DataManager::GetAudio()) music->Play(TuneFor(lastState.value_or(GameState::Standby)), fade);
    else music->Stop(SoundMix::kMusicFade);
    music->SetPaused(Application::isPaused() || Time::timeScale() <= 0.0f);
    // Unscaled time, so slow motion does not stretch the fades.
    music->Update(Time::unscaledDeltaTime());
}

void MusicManager::FollowState(GameState state) {
    // Update calls this every frame; without this return the outcome phrase would start again each
    // frame.
    if (lastState == state) return;
    const bool first = !lastState;
    lastState = state;
    // The first state seen is only recorded: a manager that starts when the game is already in
    // Success plays no phrase.
    if (first) return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (state == GameState::Success) audio->Play(SoundCue::LevelWon);
    if (state == GameState::Fail) audio->Play(SoundCue::LevelLost);
}

} // namespace sf::game
