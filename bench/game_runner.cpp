// The runner in steady state: a finger sweeping left and right while the rig runs down the
// road, steering, yaw and the trigger volume's contacts with nothing. Reports the time of one
// frame and the heap allocations per frame (the budget is none).
#include "bench/GameFrames.h"
#include "game/core/GameManager.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/RunnerSettings.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/RunnerTemplate.h"

namespace sf::bench {
namespace {

using namespace sf::game;

void BM_RunnerFrame(benchmark::State& state) {
    ResetWorld();
    const RunnerSettings settings = RunnerSettings::Load(SF_SOURCE_DIR "/content");
    SceneManager::Register("Runner", [&settings](Scene& s) {
        s.CreateGameObject("Managers").AddComponent<GameManager>().initOrder = InitOrder::Managers();
        RunnerTemplate::Build(s, settings);
    });
    SceneManager::LoadScene("Runner");
    SceneManager::EndFrame();
    SweepingFinger finger;
    Input::SetSource(&finger);
    GameManager::Instance()->StartLevel();
    MeasureFrames(state, 120); // past the first frames' one-off work
    state.counters["x"] = LinearCharacterController::Instance()->GetXPos();
    CloseWorld();
}
BENCHMARK(BM_RunnerFrame);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
