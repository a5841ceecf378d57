/*
 * Checks how routines started by components are tied to the object and component behind them.
 * Blinker starts an endless loop from Start, and its tick count and handle show whether the
 * scene's scheduler still runs it. Deactivating the object or destroying the object or component
 * ends the loop; disabling the component does not.
 */
#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {
namespace {

class Blinker : public Component {
public:
    int ticks = 0;
    RoutineHandle loop;
    void Start() override { loop = StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await Wait{0.125f};
            ++ticks;
        }
    }
};

using ComponentRoutineTest = SceneTest;
constexpr float kStep = 1.0f / 64.0f; // exact in binary, so waits end on known frames

TEST_F(ComponentRoutineTest, RoutinesWaitInPlayTimeAndEndWithTheirObject) {
    GameObject& object = scene().CreateGameObject("o");
    Blinker& blinker = object.AddComponent<Blinker>();
    // A wait of 0.125 is eight steps of 1/64, so the fourth tick would come on frame 33, beyond
    // these 31.
    Frames(31, kStep); // Start at frame 1, then ticks at frames 9, 17 and 25
    EXPECT_EQ(blinker.ticks, 3);
    scene().Destroy(object);
    Frame();
    EXPECT_EQ(scene().routines().runningCount(), 0u);
}

TEST_F(ComponentRoutineTest, DeactivationStopsRoutinesAndInactiveObjectsCannotStartThem) {
    GameObject& object = scene().CreateGameObject("o");
    Blinker& blinker = object.AddComponent<Blinker>();
    Frame();
    EXPECT_TRUE(scene().routines().IsRunning(blinker.loop));
    object.SetActive(false);
    EXPECT_FALSE(scene().routines().IsRunning(blinker.loop));
    // Loop() does create a coroutine here, but StartRoutine refuses it and returns an empty
    // handle.
    EXPECT_FALSE(blinker.StartRoutine(blinker.Loop()));
}

TEST_F(ComponentRoutineTest, StopRoutineClearsTheHandle) {
    GameObject& object = scene().CreateGameObject("o");
    Blinker& blinker = object.AddComponent<Blinker>();
    Frame();
    blinker.StopRoutine(blinker.loop);
    EXPECT_FALSE(blinker.loop);
    Frames(30, kStep);
    EXPECT_EQ(blinker.ticks, 0);
}

TEST_F(ComponentRoutineTest, ARoutineOutlivesADisabledComponentButNotItsDestruction) {
    GameObject& object = scene().CreateGameObject("o");
    Blinker& blinker = object.AddComponent<Blinker>();
    Frame();
    blinker.SetEnabled(false); // disabling a component alone keeps its routines, as callers expect
    // The first wait ends after about 8 of these 11 steps and the second would need about 16,
    // hence exactly one tick.
    Frames(11, kStep);
    EXPECT_EQ(blinker.ticks, 1);
    scene().Destroy(blinker);
    Frame();
    EXPECT_EQ(scene().routines().runningCount(), 0u);
}

} // namespace
} // namespace sf::test
