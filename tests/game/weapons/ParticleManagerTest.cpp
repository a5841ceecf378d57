/*
 * Covers launching particle effects by index and the tables that describe them. The fixture builds
 * a manager from the built-in tables and records log lines; tests then launch effects, step frames
 * and follow the copies by handle. Scene effects and screen effects end differently: a finished
 * scene copy is switched off and kept for a later launch, while a screen copy is destroyed. The
 * remaining tests check the shipped file, the fallback for an unreadable one and the limits put on
 * odd values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/weapons/ParticleEffectTables.h"
#include "game/weapons/ParticleManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class ParticleManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The listener is set before the scene loads, so lines logged while it loads are recorded
        // too. Tests that count the lines rely on there being none at that stage.
        Log::SetListener([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
        SceneManager::Register("Game", [](Scene& s) {
            s.CreateGameObject("Particle Manager").AddComponent<ParticleManager>().Fill(ParticleEffectTables{});
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        particles = ParticleManager::Instance();
        ASSERT_NE(particles, nullptr);
    }
    void TearDown() override {
        // The listener captures the fixture, so it has to go before the fixture does. A later log
        // line would otherwise reach a destroyed object.
        Log::SetListener(nullptr);
        GameTest::TearDown();
    }
    static bool Alive(Handle h) { return Object::Resolve(h) != nullptr; }
    // False for a copy that is switched off as well as for one that is destroyed. Alive tells the
    // two apart, which matters because finished scene copies still exist.
    static bool Shown(Handle h) {
        const auto* o = static_cast<const GameObject*>(Object::Resolve(h));
        return o && o->activeSelf();
    }

    ParticleManager* particles = nullptr;
    std::vector<std::string> logged;
};

// Every scene index the game launches, with the scale its callers use.
struct Use {
    int index;
    float scale;
};
const Use kUses[] = {{0, 2.0f}, {2, 1.0f}, {3, 1.5f}, {5, 1.0f}, {6, 1.0f}, {10, 6.0f}, {11, 6.0f}, {12, 1.5f}};

TEST_F(ParticleManagerTest, EveryUsedIndexMakesAScaledPlayingCopyUnderTheManager) {
    const Vec3 at{1.0f, 2.0f, 30.0f};
    for (const Use& use : kUses) {
        SCOPED_TRACE(use.index);
        GameObject* copy = particles->Launch(use.index, at, use.scale);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().parent(), &particles->transform());
        EXPECT_FLOAT_EQ(copy->transform().position().z, at.z);
        EXPECT_FLOAT_EQ(copy->transform().localScale().x, use.scale);
        EXPECT_FLOAT_EQ(copy->transform().localScale().y, use.scale);
        const ParticleSystem* system = copy->GetComponent<ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isPlaying());
        // Particles must exist right after the launch, before a frame has passed.
        EXPECT_GT(system->particleCount(), 0);
    }
    // An index outside the table would log a line, so silence confirms that the indices in use are
    // covered.
    EXPECT_TRUE(logged.empty());
}

TEST_F(ParticleManagerTest, EveryEffectOfBothTablesIsItsOwn) {
    for (const std::vector<ParticleEffectDef>& table :
         {ParticleEffectTables::DefaultSceneEffects(), ParticleEffectTables::DefaultUiEffects()}) {
        std::set<std::string> names, looks;
        // The definition is copied so that its name can be cleared. What is serialised is then the
        // look alone, and two effects that differ only in name fall together in the set and make
        // it smaller than the table.
        for (ParticleEffectDef def : table) {
            names.insert(def.name);
            def.name.clear();
            looks.insert(Json::Serialise(def));
        }
        EXPECT_EQ(names.size(), table.size());
        EXPECT_EQ(looks.size(), table.size());
    }
    // The highest index in use is 12, so the scene table needs at least 13 entries.
    EXPECT_GE(particles->particleEffects.size(), 13u);
    EXPECT_GE(particles->UIParticleEffects.size(), 3u);
}

TEST_F(ParticleManagerTest, IndexOutsideEitherTableLogsAndMakesNothing) {
    const int size = static_cast<int>(particles->particleEffects.size());
    const int uiSize = static_cast<int>(particles->UIParticleEffects.size());
    // Comparing the number of live objects shows that a refused launch leaves nothing half-built
    // behind.
    const std::uint32_t before = Object::liveCount();
    EXPECT_EQ(particles->Launch(-1, Vec3(0.0f), 1.0f), nullptr);
    EXPECT_EQ(particles->Launch(size, Vec3(0.0f), 1.0f), nullptr);
    EXPECT_EQ(particles->LaunchUI(-1, Vec3(0.0f), 1.0f, true), nullptr);
    EXPECT_EQ(particles->LaunchUI(uiSize, Vec3(0.0f), 1.0f, true), nullptr);
    EXPECT_EQ(Object::liveCount(), before);
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0], "Particle Manager: Effect index is out of range");
}

TEST_F(ParticleManagerTest, EverySceneEffectSwitchesOffOnceItsParticlesAreDone) {
    struct Launched {
        Handle handle;
        float duration, totalDuration;
        // -1 means still showing. An effect that does not end keeps this value and fails the lower
        // bound below, so no separate check is needed.
        float goneAt = -1.0f;
    };
    std::vector<Launched> launched;
    for (int i = 0; i < static_cast<int>(particles->particleEffects.size()); ++i) {
        const GameObject* copy = particles->Launch(i, Vec3(0.0f), 1.0f);
        const ParticleSystem* system = copy->GetComponent<ParticleSystem>();
        launched.push_back({copy->handle(), system->duration(), system->totalDuration()});
    }
    const float step = 1.0f / 60.0f;
    // 300 frames are 5 s, more than the 4 s allowed for an effect plus three frames of slack.
    for (int frame = 1; frame <= 300; ++frame) {
        Frame(step);
        for (Launched& l : launched)
            if (l.goneAt < 0.0f && !Shown(l.handle)) l.goneAt = static_cast<float>(frame) * step;
    }
    for (size_t i = 0; i < launched.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(launched[i].goneAt, launched[i].duration);
        EXPECT_LE(launched[i].goneAt, launched[i].totalDuration + 3 * step);
        EXPECT_LE(launched[i].totalDuration, 4.0f); // short: a phone shows many at once
    }
}

TEST_F(ParticleManagerTest, ScreenEffectAutoDestroyCutsItAtItsDuration) {
    const GameObject* kept = particles->LaunchUI(0, Vec3(0.0f), 1.0f, false);
    const GameObject* cut = particles->LaunchUI(0, Vec3(0.0f), 1.0f, true);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(cut, nullptr);
    // Handles replace the pointers from here on, because both objects are expected to be destroyed
    // before the test ends.
    const Handle keptHandle = kept->handle(), cutHandle = cut->handle();
    const float duration = cut->GetComponent<ParticleSystem>()->duration();
    // The cast drops part of a frame, and the three extra frames make sure that the duration has
    // passed. By then the copy launched with true is gone, while the other lives on until its
    // remaining particles are done.
    Frames(static_cast<int>(duration * 60.0f) + 3);
    EXPECT_FALSE(Alive(cutHandle));
    EXPECT_TRUE(Alive(keptHandle));
    Frames(300);
    EXPECT_FALSE(Alive(keptHandle));
}

TEST_F(GameTest, ShippedParticleFileHoldsBothTables) {
    ParticleEffectTables shipped;
    // A new table object already holds the built-in effects. Without clearing them first, a file
    // that sets nothing would still match.
    shipped.particleEffects.clear();
    shipped.UIParticleEffects.clear();
    ASSERT_TRUE(Json::Load(std::string(SF_SOURCE_DIR) + "/content/scenes/particles.json", shipped));
    const ParticleEffectTables builtIn;
    ASSERT_EQ(shipped.particleEffects.size(), builtIn.particleEffects.size());
    ASSERT_EQ(shipped.UIParticleEffects.size(), builtIn.UIParticleEffects.size());
    // Effects are launched by index, so the order in the file matters as much as the names in it.
    for (size_t i = 0; i < builtIn.particleEffects.size(); ++i)
        EXPECT_EQ(shipped.particleEffects[i].name, builtIn.particleEffects[i].name);
}

TEST_F(GameTest, UnreadableParticleFileKeepsTheBuiltInTables) {
    const std::string folder = ::testing::TempDir() + "/particles_broken";
    std::filesystem::create_directories(folder + "/scenes");
    // The text is valid JSON, but the name is a number where a string belongs, so reading fails on
    // the type. The result must be the whole built-in table and not a partly filled one.
    std::ofstream(folder + "/scenes/particles.json") << R"({"particleEffects": [{"name": 3}]})";
    const ParticleEffectTables tables = ParticleEffectTables::Load(folder);
    EXPECT_EQ(tables.particleEffects.size(), ParticleEffectTables::DefaultSceneEffects().size());
    EXPECT_EQ(tables.particleEffects[3].name, "ImpactSparks");
}

// ToEmitter has to turn out-of-range values into usable ones: positive times, a maximum lifetime
// not below the minimum, a burst no larger than the particle limit and a drag of at most 1.
// Without looping and with a stop action set, the effect comes to an end.
TEST(ParticleEffectDef, MistypedValuesStillGiveAnEffectThatEnds) {
    ParticleEffectDef def;
    def.duration = -1.0f;
    def.lifetimeMin = 0.0f;
    def.lifetimeMax = -2.0f;
    def.burstCount = 100000;
    def.drag = 4.0f;
    const ParticleEmitterDef emitter = def.ToEmitter();
    EXPECT_GT(emitter.duration, 0.0f);
    EXPECT_GT(emitter.lifetime.min, 0.0f);
    EXPECT_GE(emitter.lifetime.max, emitter.lifetime.min);
    EXPECT_LE(emitter.burstCount, emitter.maxParticles);
    EXPECT_LE(emitter.drag, 1.0f);
    EXPECT_FALSE(emitter.looping);
    EXPECT_EQ(emitter.stopAction, ParticleStopAction::Destroy);
}

TEST_F(ParticleManagerTest, AFinishedImpactPlaysAgainWhereTheNextShotLandsInsteadOfANewCopy) {
    GameObject* first = particles->Launch(3, {0.0f, 0.0f, 10.0f}, 1.0f);
    ASSERT_NE(first, nullptr);
    const Handle firstHandle = first->handle();
    GameObject* whilePlaying = particles->Launch(3, {0.0f, 0.0f, 11.0f}, 1.0f);
    EXPECT_NE(whilePlaying, first) << "a copy still playing is not taken";
    // The limit of 600 frames turns an effect that does not end into a failed assertion and not an
    // endless loop.
    for (int i = 0; i < 600 && first->activeSelf(); ++i)
        Frame();
    ASSERT_TRUE(Alive(firstHandle)) << "a finished copy waits to be played again";
    EXPECT_FALSE(first->activeSelf());

    GameObject* again = particles->Launch(3, {2.0f, 1.0f, 20.0f}, 1.5f);
    // Both copies started in the same frame with the same effect, so both may be free by now.
    // Which of them is taken is left open.
    EXPECT_TRUE(again == first || again == whilePlaying);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), Vec3(2.0f, 1.0f, 20.0f));
    EXPECT_FLOAT_EQ(again->transform().localScale().x, 1.5f) << "the template's scale times this launch's, not the last one's";
    EXPECT_TRUE(again->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticleManagerTest, ACopyACallerMovedOntoItsOwnObjectIsNeverTakenBack) {
    GameObject& burning = SceneManager::activeScene()->CreateGameObject("Burning");
    GameObject* flame = particles->Launch(11, Vec3(0.0f), 6.0f);
    ASSERT_NE(flame, nullptr);
    // Moving the copy under another object takes it away from the manager for good. If it were
    // reused, the next launch would appear under that object and not where it was asked for.
    flame->transform().SetParent(&burning.transform());
    for (int i = 0; i < 600 && flame->activeSelf(); ++i)
        Frame();
    GameObject* next = particles->Launch(11, Vec3(0.0f), 6.0f);
    EXPECT_NE(next, flame);
    EXPECT_EQ(next->transform().parent(), &particles->transform());
}

} // namespace
} // namespace sf::game::test
