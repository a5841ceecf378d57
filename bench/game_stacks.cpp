// The runner steering with a line of parts pushed ahead of it (the per-frame placement of every
// part and their trigger volumes riding along) and a full pile of crates on top. Reports the time
// of one frame and the heap allocations per frame (the budget is none), for a short and a long line.
#include "bench/GameFrames.h"
#include "game/core/GameManager.h"
#include "game/objects/ForwardStack.h"
#include "game/objects/VerticalStack.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/RunnerTemplate.h"
#include "game/templates/StackTemplates.h"

namespace sf::bench {
namespace {

using namespace sf::game;

constexpr int kCrates = 8;

void BM_StacksFrame(benchmark::State& state) {
    const int partCount = static_cast<int>(state.range(0));
    ResetWorld();
    const RunnerSettings settings = RunnerSettings::Load(SF_SOURCE_DIR "/content");
    SceneManager::Register("Stacks", [&settings, partCount](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
        GameObject& rig = RunnerTemplate::Build(s, settings);
        VerticalStack& pile =
            StackTemplates::AddVerticalStack(rig.transform().Find("Player")->gameObject(), kCrates);
        ForwardStack& line = StackTemplates::AddForwardStack(s);
        for (int i = 0; i < kCrates; ++i)
            pile.AddToStack(
                s.Instantiate(StackTemplates::StackableCrate(), Vec3(0.0f), kIdentityRotation).transform());
        for (int i = 0; i < partCount; ++i)
            line.AddPart(s.Instantiate(StackTemplates::StackPart(), Vec3(0.0f, 1.0f, 0.0f), kIdentityRotation)
                             .transform());
    });
    SceneManager::LoadScene("Stacks");
    SceneManager::EndFrame();
    SweepingFinger finger;
    Input::SetSource(&finger);
    GameManager::Instance()->StartLevel();
    MeasureFrames(state, 120); // past the first frames' one-off work
    state.counters["parts"] = static_cast<double>(ForwardStack::Instance()->CollectedStackParts.size());
    CloseWorld();
}
BENCHMARK(BM_StacksFrame)->Arg(10)->Arg(40);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
