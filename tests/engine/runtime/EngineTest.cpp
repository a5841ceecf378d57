/*
 * Checks that the engine's process-wide state, reached through static calls, begins and ends with
 * an Engine object. ChangeEverything moves many parts away from their defaults, after which either
 * Reset or the making of a second Engine must show the defaults again. The last test is about the
 * order of teardown: a Witness component notes, while its scene is being destroyed, what the other
 * parts still answer.
 */
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderResolution.h"
#include "engine/scene/SceneManager.h"

namespace sf::test {
namespace {

// Writes down, as its scene goes, what the engine's other parts still answer.
class Witness : public Component {
public:
    // Neither pointer is owned. OnDestroy uses the journal without a null check, so it must be set
    // before the scene goes and must outlive the engine.
    std::vector<std::string>* journal = nullptr;
    AudioDevice* expectedDevice = nullptr;

    void OnDestroy() override {
        journal->push_back("time " + std::to_string(Time::frameCount()));
        journal->push_back("prefs " + std::to_string(Prefs::GetInt("Kept")));
        journal->push_back(&AudioBackend::Device() == expectedDevice ? "same device" : "another device");
        journal->push_back("version " + Application::version());
    }
};

// ASSERT_TRUE leaves the function it stands in, so this one has to return void; a failure there
// skips the remaining changes but does not stop the calling test.
void ChangeEverything() {
    Time::BeginFrame(0.1f);
    Time::SetTimeScale(0.5f);
    Input::events().KeyDown(Key::Escape);
    Input::BeginFrame();
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    Physics::IgnoreLayerCollision(3, 4);
    Physics::SetQueriesHitTriggers(false);
    LayerMask::SetLayerName(5, "Ground");
    // The store has to be open before a value is set, since SetInt returns false on a closed one.
    ASSERT_TRUE(Prefs::OpenInMemory());
    Prefs::SetInt("Kept", 7);
    Camera::SetScreenSize(100, 200);
    RenderResolution::Set(50, 60);
    QualitySettings::SetQualityLevel(0);
    Application::SetVersion("9.9");
    Application::SetPaused(true);
    Application::SetVSync(false);
    Application::Quit();
    SceneManager::Register("Main", [](Scene& scene) { scene.CreateGameObject("o"); });
    SceneManager::LoadScene("Main");
    // LoadScene only asks for the scene; it becomes active here, so that Reset has a live scene to
    // remove.
    SceneManager::EndFrame();
}

TEST(Engine, ResetGivesEveryPartTheStateOfANewEngine) {
    Engine engine;
    ChangeEverything();
    auto silent = std::make_unique<NullAudioDevice>();
    const AudioDevice* installed = silent.get();
    AudioBackend::Install(std::move(silent));
    // Read after the changes, so Reset must raise the number further. Going back to a starting
    // value would fail the test.
    const std::uint64_t matrixVersion = Physics::layerMatrixVersion();

    engine.Reset();

    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::events().size(), 0u);
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
    EXPECT_TRUE(Physics::LayersCollide(3, 4));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_GT(Physics::layerMatrixVersion(), matrixVersion) << "live worlds must re-make their pairs";
    // NameToLayer gives -1 for a name it does not know, while the built-in name must still be
    // found at 0 after the reset.
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_FALSE(Prefs::HasKey("Kept"));
    EXPECT_FALSE(Prefs::SetInt("Kept", 1)) << "the store is closed";
    EXPECT_EQ(Camera::screenSize(), Vec2(540.0f, 960.0f));
    EXPECT_FALSE(RenderResolution::isSet());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Application::version().empty());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::vsync());
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_EQ(SceneManager::activeScene(), nullptr);
    EXPECT_FALSE(SceneManager::IsRegistered("Main"));
    AudioBackend::Install(std::make_unique<NullAudioDevice>());
    EXPECT_NE(&AudioBackend::Device(), installed);
}

TEST(Engine, ANewEngineStartsFreshAfterAnother) {
    {
        // The inner block ends this engine before the second is made, so the two never exist
        // together.
        Engine first;
        ChangeEverything();
    }
    const Engine second;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
    EXPECT_FALSE(Prefs::HasKey("Kept"));
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_EQ(SceneManager::activeScene(), nullptr);
}

TEST(Engine, ItsScenesGoWhileEverythingTheirObjectsUseIsStillThere) {
    // Declared outside the block because the engine's destructor, at the closing brace, is what
    // makes Witness write to it.
    std::vector<std::string> journal;
    {
        Engine engine;
        auto silent = std::make_unique<NullAudioDevice>();
        // The address is taken while silent still owns the device; after the move it serves only
        // for comparison.
        AudioDevice* device = silent.get();
        AudioBackend::Install(std::move(silent));
        ASSERT_TRUE(Prefs::OpenInMemory());
        Prefs::SetInt("Kept", 7);
        Application::SetVersion("1.2");
        // The builder captures locals by reference and runs at EndFrame below, while they are all
        // still in scope.
        SceneManager::Register("Main", [&](Scene& scene) {
            Witness& witness = scene.CreateGameObject("witness").AddComponent<Witness>();
            witness.journal = &journal;
            witness.expectedDevice = device;
        });
        SceneManager::LoadScene("Main");
        SceneManager::EndFrame();
        SceneManager::Tick(0.1f);
    }
    // The single Tick makes the frame count 1. Had time been reset before the scenes went, the
    // first entry would read "time 0"; a device replaced too early would give "another device".
    EXPECT_EQ(journal, (std::vector<std::string>{"time 1", "prefs 7", "same device", "version 1.2"}));
}

} // namespace
} // namespace sf::test
