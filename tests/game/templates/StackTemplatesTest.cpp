/*
 * Plays one run along a small road and checks both stacks on the way. SetUp installs a silent
 * audio device and a log listener, builds the scene and starts the level. The test then advances
 * frames until the runner reaches a given z, and compares parents, tags, positions, played clips
 * and log lines. The stages depend on each other: the parts collected first are the ones knocked
 * off at the pipe, and those are picked up again at the end.
 */
#include "game/scenes/InitOrder.h"
#include "game/templates/StackTemplates.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/audio/AudioBackend.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/objects/CollectablePart.h"
#include "game/objects/ForwardStack.h"
#include "game/objects/Obstacle.h"
#include "game/objects/VerticalStack.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/player/RunnerSettings.h"
#include "game/templates/RunnerTemplate.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

constexpr float kSpeed = 5.0f;
// Lies well beyond the last part at z = 14, so collecting is finished and checked before the line
// reaches the pipe.
constexpr float kObstacleZ = 22.0f;

// A road with three crates, then three parts, then a pipe, for a runner carrying a pile of two.
class StackRunTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
        auto silent = std::make_unique<NullAudioDevice>();
        // The backend takes ownership of the device in the next statement. This raw pointer is
        // kept for reading the plays, and is valid as long as the device stays installed.
        audio = silent.get();
        AudioBackend::Install(std::move(silent));
        // The listener captures the fixture, so TearDown must remove it before the fixture is
        // gone.
        Log::SetListener([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
        RunnerSettings settings;
        settings.movementSpeed = kSpeed;
        // The scene function is stored and run by the load, so it takes the settings by value. It
        // also fills the fixture's pointers, which are null until the scene has been loaded.
        SceneManager::Register("Road", [this, settings](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<AudioManager>();
            GameObject& rig = RunnerTemplate::Build(s, settings);
            // The pile gets room for two crates while three lie on the road, so the third meets a
            // full pile.
            pile = &StackTemplates::AddVerticalStack(rig.transform().Find("Player")->gameObject(), 2);
            line = &StackTemplates::AddForwardStack(s);
            for (float z : {3.0f, 5.0f, 7.0f})
                crates.push_back(&s.Instantiate(StackTemplates::StackableCrate(),
                                                {0.0f, StackTemplates::kCrateHeight * 0.5f, z},
                                                kIdentityRotation)
                                      .transform());
            for (float z : {10.0f, 12.0f, 14.0f})
                parts.push_back(
                    &s.Instantiate(StackTemplates::StackPart(), {0.0f, 1.0f, z}, kIdentityRotation)
                         .transform());
            GameObject& pipe = s.CreateGameObject("Pipe");
            pipe.transform().SetPosition({0.0f, 0.0f, kObstacleZ});
            BoxCollider& box = pipe.AddComponent<BoxCollider>();
            // With the centre raised by 1, the box reaches from the ground to 2 m. Its depth of
            // 0.5 puts the near face at z = 21.75.
            box.SetSize({3.0f, 2.0f, 0.5f});
            box.SetCenter({0.0f, 1.0f, 0.0f});
            box.SetIsTrigger(true);
            pipe.AddComponent<Obstacle>();
        });
        SceneManager::LoadScene("Road");
        SceneManager::EndFrame();
        GameManager::Instance()->StartLevel();
    }
    void TearDown() override {
        Log::SetListener({});
        GameTest::TearDown();
    }

    static LinearCharacterController& Runner() { return *LinearCharacterController::Instance(); }
    static float RunnerZ() { return Runner().player.Get()->position().z; }
    // The frame limit keeps a stopped runner from hanging the test. Nothing is reported when it is
    // reached, so callers must check where the runner is.
    static void RunUntil(float z) {
        for (int frame = 0; frame < 6000 && RunnerZ() < z; ++frame)
            Frame();
    }
    // Copies the references out as plain pointers, so the line can be compared with the list of
    // parts in one step.
    [[nodiscard]] std::vector<Transform*> Line() const {
        std::vector<Transform*> out;
        for (const Ref<Transform>& part : line->CollectedStackParts)
            out.push_back(part.Get());
        return out;
    }

    // Plays of `clip` so far (all of them are kept: far fewer than the device's record).
    [[nodiscard]] int Played(const std::string& clip) const {
        int count = 0;
        for (std::size_t back = 0; back < audio->playCount(); ++back)
            count += audio->LastPlay(back).clipName == clip ? 1 : 0;
        return count;
    }

    NullAudioDevice* audio = nullptr;
    VerticalStack* pile = nullptr;
    ForwardStack* line = nullptr;
    std::vector<Transform*> crates, parts;
    std::vector<std::string> lines;
};

TEST_F(StackRunTest, TheRunnerPilesUpCratesPushesPartsAheadAndLosesThemAtAPipe) {
    // At 16 the runner has passed the crates at 3, 5 and 7 and the parts at 10, 12 and 14, but its
    // line has not reached the pipe.
    RunUntil(16.0f);
    EXPECT_EQ(pile->GetStackCount(), 2);
    EXPECT_EQ(crates[0]->parent(), &pile->transform());
    EXPECT_EQ(crates[1]->parent(), &pile->transform());
    EXPECT_EQ(crates[2]->parent(), nullptr) << "a pile of two has no room for the third";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Stack is FULL"), 1);
    // Two crates and three parts make five. The crate that was turned away makes no pop.
    EXPECT_EQ(Played("Pop_3"), 5) << "each crate and part that joins pops";

    ASSERT_EQ(Line(), parts) << "parts join in the order they are touched";
    const Vec3 runner = Runner().player.Get()->position();
    // Part c stands c metres ahead of the runner at a height of 1, so the three parts are 0, 1 and
    // 2 m ahead.
    for (size_t c = 0; c < parts.size(); ++c) {
        EXPECT_EQ(parts[c]->tag(), "Part");
        EXPECT_NEAR(
            glm::length(parts[c]->position() - Vec3(runner.x, 1.0f, runner.z + static_cast<float>(c))), 0.0f,
            1e-3f);
    }

    // The pipe knocks the parts off one by one from the far end; the last one stops the runner.
    // Only the line meets it: the runner's own stumble over a pipe belongs to the pipe.
    Player::Instance()->DisableCollision();
    // The runner is stopped short of this z, so the loop ends at its frame limit. That also leaves
    // plenty of time for the three knocks.
    RunUntil(kObstacleZ);
    Frames(60);
    EXPECT_TRUE(Line().empty());
    EXPECT_FALSE(Runner().enabled());
    EXPECT_LT(RunnerZ(), kObstacleZ);
    EXPECT_EQ(Played("Pop_2"), 3) << "each knock thuds";
    for (Transform* part : parts) {
        // The tag changed to "Part" on joining and must change back, as the parts count as
        // collectable again.
        EXPECT_EQ(part->tag(), "Collectable Part");
        EXPECT_GT(part->position().z, kObstacleZ + 15.0f) << "thrown well ahead onto the road";
    }

    // Landed, they are taken again at a touch, each once.
    Transform& character = *Runner().player.Get();
    // Six touches on three parts must give three entries in the same order, so the second touch of
    // a part already in the line adds nothing.
    for (Transform* part : parts)
        for (int touch = 0; touch < 2; ++touch)
            part->GetComponent<CollectablePart>()->Interract(character);
    EXPECT_EQ(Line(), parts);
}

} // namespace
} // namespace sf::game::test
