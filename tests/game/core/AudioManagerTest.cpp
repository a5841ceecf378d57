#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/AudioBackend.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class AudioManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto silent = std::make_unique<NullAudioDevice>();
        device = silent.get();
        AudioBackend::Install(std::move(silent));
        Log::SetListener([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
        SceneManager::Register("Game", [](Scene& s) { s.CreateGameObject("Managers").AddComponent<AudioManager>(); });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        Log::SetListener(nullptr);
        GameTest::TearDown();
    }

    NullAudioDevice* device = nullptr;
    AudioManager* audio = nullptr;
    std::vector<std::string> logged;
};

TEST_F(AudioManagerTest, EveryClipTheGameAsksForPlaysByItsName) {
    const char* names[] = {"Pop", "Pop_2", "Pop_3", "Pop_5", "SkinBoxOpen", "Coins (3)", "Special & Powerup (21)"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::uint64_t before = device->playCount();
        audio->Play(name, 0.0f, 0.4f, 1.2f);
        ASSERT_EQ(device->playCount(), before + 1);
        EXPECT_EQ(device->LastPlay().clipName, name);
        EXPECT_FLOAT_EQ(device->LastPlay().gain, 0.4f);
        EXPECT_FLOAT_EQ(device->LastPlay().pitch, 1.2f);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioManagerTest, NamesMatchExactly) {
    audio->Play("pop", 0.0f, 1.0f, 1.0f);
    audio->Play("Pop ", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 0u);
}

TEST_F(AudioManagerTest, UnknownNamePlaysNothingAndIsLoggedOnce) {
    audio->Play("Boom", 0.0f, 1.0f, 1.0f);
    audio->Play("Boom", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 0u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Audio Name:Boom is not in the list!");
}

TEST_F(AudioManagerTest, SoundSwitchedOffPlaysAndLogsNothingUntilSwitchedOn) {
    DataManager::SetAudio(false);
    audio->Play("Pop", 0.0f, 1.0f, 1.0f);
    audio->Play("Boom", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 0u);
    EXPECT_TRUE(logged.empty());

    DataManager::SetAudio(true);
    audio->Play("Pop", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 1u);
}

TEST_F(AudioManagerTest, OneShotsOverlapAndShareTheSourcePitch) {
    audio->Play("Special & Powerup (21)", 0.0f, 1.0f, 1.0f);
    const VoiceId first = device->LastPlay().voice;
    audio->Play("Pop", 0.0f, 1.0f, 2.0f);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_FLOAT_EQ(device->State(first).pitch, 2.0f);
    EXPECT_FLOAT_EQ(audio->source().pitch(), 2.0f);
    EXPECT_EQ(device->playingCount(), 2);
}

TEST_F(AudioManagerTest, DelayRunsInPlayTimeAndWaitsWhilePaused) {
    audio->Play("Coins (3)", 0.5f, 1.0f, 1.0f);
    Frames(20); // a third of a second
    EXPECT_EQ(device->playCount(), 0u);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(device->playCount(), 0u);
    Time::SetTimeScale(1.0f);
    Frames(20);
    ASSERT_EQ(device->playCount(), 1u);
    EXPECT_EQ(device->LastPlay().clipName, "Coins (3)");
}

TEST_F(AudioManagerTest, TheManagerAdvancesTheDeviceSoFinishedSoundsFreeTheirVoices) {
    audio->Play("Pop", 0.0f, 1.0f, 1.0f);
    const VoiceId voice = device->LastPlay().voice;
    EXPECT_TRUE(device->IsPlaying(voice));
    Frames(180);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(AudioManagerTest, SceneSuppliedClipsReplaceTheBuiltInOnes) {
    const std::vector<AudioClip> clips{AudioClip("Beep", std::vector<float>(441, 0.5f))};
    audio->audios = clips;
    audio->Play("Beep", 0.0f, 1.0f, 1.0f);
    audio->Play("Pop", 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(device->playCount(), 1u);
    EXPECT_EQ(device->LastPlay().clipName, "Beep");
    audio->audios = {};
}

} // namespace
} // namespace sf::game::test
