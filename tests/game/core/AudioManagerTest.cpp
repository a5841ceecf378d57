/*
 * Drives the audio manager through its play calls and judges it by what reaches a silent device:
 * how many plays it recorded, with which clip, gain and pitch, and which voices still sound. The
 * fixture puts that device and a log listener in place before it loads the scene that creates the
 * manager. Tests then play by clip name, by role or by cue, and step frames by hand where delays,
 * spacing, queued pickups or the end of a sound matter. Expected gains and voice limits come from
 * SoundMix, while spacing is assumed through fixed frame counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/AudioBackend.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/SoundMix.h"
#include "engine/core/Random.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class AudioManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto silent = std::make_unique<NullAudioDevice>();
        // The raw pointer has to be taken before the move below, which leaves `silent` empty.
        device = silent.get();
        AudioBackend::Install(std::move(silent));
        // The listener captures `this`, so it must be taken off before the fixture is destroyed;
        // TearDown does that first.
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

    // Not owned: the backend received the device in SetUp.
    NullAudioDevice* device = nullptr;
    AudioManager* audio = nullptr;
    // Lines of every level land here, so an empty list means that nothing at all was logged since
    // SetUp.
    std::vector<std::string> logged;
};

TEST_F(AudioManagerTest, EveryClipTheGameAsksForPlaysByItsName) {
    const char* names[] = {"Pop", "Pop_2", "Pop_3", "Pop_5", "SkinBoxOpen", "Coins (3)", "Special & Powerup (21)"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The count runs on across the names, so each play is checked as a step of one.
        const std::uint64_t before = device->playCount();
        audio->Play(name, 0.0f, 0.4f, 1.2f);
        ASSERT_EQ(device->playCount(), before + 1);
        EXPECT_EQ(device->LastPlay().clipName, name);
        // The device gets the caller's volume times the gain of the clip's role: with a role gain
        // of 0.5, a volume of 0.4 would arrive as 0.2.
        EXPECT_FLOAT_EQ(device->LastPlay().gain, 0.4f * SoundMix::Role(SoundMix::RoleOfClip(name)).gain);
        EXPECT_FLOAT_EQ(device->LastPlay().pitch, 1.2f);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioManagerTest, NamesMatchExactly) {
    // A different case and a trailing space both miss, so names are neither folded nor trimmed.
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
    // With sound on, this name would log a line, so the empty log shows that the switch silences
    // the message as well as the sound.
    audio->Play("Boom", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 0u);
    EXPECT_TRUE(logged.empty());

    DataManager::SetAudio(true);
    audio->Play("Pop", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 1u);
}

TEST_F(AudioManagerTest, EachSoundKeepsThePitchAndVolumeItStartedWith) {
    audio->Play("Special & Powerup (21)", 0.0f, 1.0f, 1.0f);
    const VoiceId first = device->LastPlay().voice;
    // These two start while the first still sounds; if pitch and volume were shared between
    // sounds, the checks on `first` would see their values.
    audio->Play("Pop", 0.0f, 0.2f, 2.0f);
    audio->Play("Pop_3", 0.0f, 0.7f, 0.5f);
    ASSERT_TRUE(device->IsPlaying(first));
    EXPECT_FLOAT_EQ(device->State(first).pitch, 1.0f);
    EXPECT_FLOAT_EQ(device->State(first).gain, SoundMix::Role(SoundRole::Progress).gain);
    EXPECT_EQ(device->playingCount(), 3);
}

TEST_F(AudioManagerTest, DelayRunsInPlayTimeAndWaitsWhilePaused) {
    audio->Play("Coins (3)", 0.5f, 1.0f, 1.0f);
    Frames(20); // a third of a second
    EXPECT_EQ(device->playCount(), 0u);
    // The delay must not shrink during these sixty frames: counted in real time, its half second
    // would run out here.
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(device->playCount(), 0u);
    Time::SetTimeScale(1.0f);
    // Twenty frames before the pause and twenty after make about 0.67 s of play time, past the 0.5
    // s delay. Neither stretch is enough alone, so the time before the pause has to count.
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
    // Other tests find this name among the built-in clips; here it must miss, because the scene's
    // list replaces them instead of adding to them.
    audio->Play("Pop", 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(device->playCount(), 1u);
    EXPECT_EQ(device->LastPlay().clipName, "Beep");
    // Emptied before `clips` is destroyed at the end of the body, so the manager keeps nothing of
    // it during teardown.
    audio->audios = {};
}

// Plays of `clip` recorded since the fixture started, oldest first.
std::vector<PlayRecord> PlaysOf(const NullAudioDevice& d, std::string_view clip) {
    std::vector<PlayRecord> found;
    const std::size_t n = std::min<std::size_t>(d.playCount(), NullAudioDevice::kRecordCapacity);
    // LastPlay(0) is the newest record, so counting down from n - 1 to 0 yields the oldest first.
    // Testing before decrementing lets the unsigned counter stop at zero without wrapping.
    for (std::size_t back = n; back-- > 0;)
        if (d.LastPlay(back).clipName == clip) found.push_back(d.LastPlay(back));
    return found;
}

TEST_F(AudioManagerTest, AClipInOneRoleSoundsAtMostItsVoiceLimitAtOnceTheOldestCut) {
    const char* clip = "Special & Powerup (21)"; // long enough to still sound when the next ones start
    const int limit = SoundMix::Role(SoundRole::Progress).voiceLimit;
    // Two plays more than the limit, so exactly the first two must be cut: with a limit of 3,
    // plays 0 and 1 end and plays 2 to 4 sound.
    for (int i = 0; i < limit + 2; ++i) {
        audio->Play(clip, 0.0f, 1.0f, 1.0f);
        Frames(4); // past the role's spacing
    }
    const std::vector<PlayRecord> plays = PlaysOf(*device, clip);
    // All the plays reached the device, so the limit ends an old voice rather than refusing the
    // new one.
    ASSERT_EQ(plays.size(), static_cast<std::size_t>(limit + 2));
    EXPECT_FALSE(device->IsPlaying(plays[0].voice));
    EXPECT_FALSE(device->IsPlaying(plays[1].voice));
    int sounding = 0;
    for (const PlayRecord& p : plays) sounding += device->IsPlaying(p.voice);
    EXPECT_EQ(sounding, limit);
    // Another role keeps its own voices of the same clip.
    audio->Play(SoundRole::Reward, clip, 0.0f, 1.0f, 1.0f);
    // If both roles shared one count, the Reward play would have cut an old voice and the total
    // would still be `limit`.
    EXPECT_EQ(device->playingCount(), limit + 1);
}

TEST_F(AudioManagerTest, ShotsCloserThanTheirSpacingAreDroppedSoTheyStayATrain) {
    audio->Play("Pop_2", 0.0f, 1.0f, 1.0f);
    audio->Play("Pop_2", 0.0f, 1.0f, 1.0f); // a second gun firing in the same frame
    Frames(3); // twenty shots a second
    EXPECT_EQ(device->playCount(), 1u); // dropped, not put off
    // Three frames are 0.05 s, so the spacing may be no longer than that for this shot to get
    // through.
    audio->Play("Pop_2", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), 2u);
}

TEST_F(AudioManagerTest, PickupsTakenAtOnceRollOneAfterAnotherInsteadOfStacking) {
    for (int i = 0; i < 5; ++i) audio->Play(SoundCue::Coin);
    // Unlike shots, pickups that come too close are kept: one sounds at once and the other four
    // follow within the next half second.
    EXPECT_EQ(PlaysOf(*device, "Coin").size(), 1u);
    Frames(30);
    EXPECT_EQ(PlaysOf(*device, "Coin").size(), 5u);
    EXPECT_LE(device->playingCount(), SoundMix::Role(SoundRole::Pickup).voiceLimit);
}

TEST_F(AudioManagerTest, EveryCuePlaysItsClipInItsRoleWithinItsPitchRange) {
    for (int c = 0; c < static_cast<int>(SoundCue::Count); ++c) {
        const auto cue = static_cast<SoundCue>(c);
        const CueDef& def = SoundMix::Cue(cue);
        SCOPED_TRACE(std::string(SoundMix::Name(cue)));
        const std::uint64_t before = device->playCount();
        audio->Play(cue);
        ASSERT_EQ(device->playCount(), before + 1);
        EXPECT_EQ(device->LastPlay().clipName, def.clip);
        EXPECT_FLOAT_EQ(device->LastPlay().gain, def.volume * SoundMix::Role(def.role).gain);
        EXPECT_GE(device->LastPlay().pitch, def.lowPitch);
        EXPECT_LE(device->LastPlay().pitch, def.highPitch);
        // Lets the spacing pass, since a cue held back or dropped because of the one before it
        // would break the step of one.
        Frames(10);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioManagerTest, RepeatedCuesVaryInPitchWithoutTouchingTheGamesRandomSource) {
    Random::Seed(7);
    const float expected = Random::Range(0.0f, 1.0f);
    // Seeding again rewinds the game's random source. If a cue drew from it, the final draw would
    // no longer match `expected`.
    Random::Seed(7);
    std::set<float> pitches;
    for (int i = 0; i < 8; ++i) {
        audio->Play(SoundCue::GatePlus);
        pitches.insert(device->LastPlay().pitch);
        Frames(10);
    }
    // Leaves room for a chance repeat or two among the eight pitches.
    EXPECT_GE(pitches.size(), 6u);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), expected);
}

TEST_F(AudioManagerTest, CuesFollowTheSoundSwitch) {
    DataManager::SetAudio(false);
    audio->Play(SoundCue::LevelWon);
    EXPECT_EQ(device->playCount(), 0u);
}

} // namespace
} // namespace sf::game::test
