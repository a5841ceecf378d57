/*
 * Checks which music sounds as the game state, the sound setting and pausing change. The fixture
 * installs a silent audio device before it loads a scene with the game, audio and music managers,
 * so that what they play can be read back from it. The tests set the state directly, run a number
 * of frames and look at the device's voices. Fades take time, so the frame counts decide whether a
 * check falls within a fade or after it.
 */
#include "game/core/MusicManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Application.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTunes.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class MusicManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto silent = std::make_unique<NullAudioDevice>();
        // The raw pointer is taken before ownership moves to the backend, and it is valid only as
        // long as this device stays installed.
        device = silent.get();
        AudioBackend::Install(std::move(silent));
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<GameManager>();
            managers.AddComponent<AudioManager>();
            managers.AddComponent<MusicManager>();
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
    }

    // The tune now sounding loudest, or null.
    [[nodiscard]] const char* Loudest() const {
        // Stays null when no looping voice is playing with a gain above zero, which is also the
        // result while everything is silent.
        const char* name = nullptr;
        float loudest = 0.0f;
        // Goes back from the newest play over at most eight. The bound by playCount keeps it from
        // asking for plays that never happened.
        for (std::size_t back = 0; back < std::min<std::size_t>(device->playCount(), 8); ++back) {
            const PlayRecord& r = device->LastPlay(back);
            const VoiceState s = device->State(r.voice);
            // Only looping plays count as music, which leaves out one-shot sounds.
            if (r.loop && s.playing && s.gain > loudest) {
                loudest = s.gain;
                // Returns a GameTunes constant, not the text inside the record, so the pointer
                // doesn't depend on the device's records. A looping clip other than the run tune
                // is reported as the lobby tune.
                name = r.clipName == GameTunes::kRun ? GameTunes::kRun : GameTunes::kLobby;
            }
        }
        return name;
    }

    NullAudioDevice* device = nullptr;
    GameManager* game = nullptr;
};

TEST_F(MusicManagerTest, TheTuneFollowsTheGameStateWithACrossfade) {
    Frames(90);
    EXPECT_STREQ(Loudest(), GameTunes::kLobby);
    game->gameState = GameState::Playing;
    Frames(30); // halfway through the fade both sound
    EXPECT_EQ(device->playingCount(), 2);
    Frames(90);
    EXPECT_STREQ(Loudest(), GameTunes::kRun);
    // The faded-out tune must have stopped, not merely gone quiet.
    EXPECT_EQ(device->playingCount(), 1);
}

TEST_F(MusicManagerTest, TheOutcomePlaysItsPhraseAndTheMusicDipsUnderIt) {
    game->gameState = GameState::Playing;
    Frames(120);
    game->gameState = GameState::Success;
    // A single frame is enough for the new state to be noticed and both clips to be started.
    Frame();
    // The phrase first, then the lobby tune fading in under it.
    EXPECT_EQ(device->LastPlay(1).clipName, "Win");
    EXPECT_EQ(device->LastPlay().clipName, GameTunes::kLobby);
    Frames(6);
    EXPECT_LT(MusicManager::Instance()->player().duckLevel(), 0.5f);
    // Long enough for the phrase to pass and the music to come back to its full level.
    Frames(240);
    EXPECT_FLOAT_EQ(MusicManager::Instance()->player().duckLevel(), 1.0f);
    EXPECT_STREQ(Loudest(), GameTunes::kLobby);
}

TEST_F(MusicManagerTest, TheSoundSwitchFadesTheMusicOutAndBackIn) {
    Frames(90);
    DataManager::SetAudio(false);
    Frames(120);
    // With sound off, no voice is left running silently.
    EXPECT_EQ(device->playingCount(), 0);
    DataManager::SetAudio(true);
    Frames(90);
    EXPECT_STREQ(Loudest(), GameTunes::kLobby);
}

TEST_F(MusicManagerTest, MusicHoldsWhileTheGameIsPausedOrTimeStands) {
    Frames(90);
    // After the first fade the newest play is the lobby tune. Keeping its voice lets the checks
    // below follow this one voice.
    const VoiceId tune = device->LastPlay().voice;
    for (const bool windowAway : {true, false}) {
        SCOPED_TRACE(windowAway ? "window away" : "time stopped");
        if (windowAway) Application::SetPaused(true);
        else Time::SetTimeScale(0.0f);
        Frame();
        EXPECT_TRUE(device->State(tune).paused);
        // Both causes are undone in each round, so the second one is tested alone and later tests
        // don't inherit a paused game or stopped time.
        Application::SetPaused(false);
        Time::SetTimeScale(1.0f);
        Frame();
        EXPECT_FALSE(device->State(tune).paused);
        // The same voice goes on after the pause, so the tune is resumed and not started again.
        EXPECT_TRUE(device->IsPlaying(tune));
    }
}

} // namespace
} // namespace sf::game::test
