#pragma once
// The cross level end: the runner stops at the finish, walks to this object and runs on beside
// the multiplier row, throwing the stickmen of its gun one by one down the row; the block the
// last one lands on sets the money factor and the level succeeds.

#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace sf::game {

class GunManager;

class LevelEnd : public MonoSingleton<LevelEnd> {
public:
    static constexpr float kRowOffsetX = -2.0f;  // the row lies this far beside the runner's path
    static constexpr float kRecentreTime = 0.5f; // seconds to walk to this object
    static constexpr float kSuccessPanelDelay = 1.5f;

    Ref<GunManager> gunManager; // taken at scene start; stickmen are thrown from just ahead of it
    int thrownStickman = 0;     // thrown so far in this run; never reset within the scene

    void Start() override;

    // Starts the run for `collectedStickmenCount` stickmen; with none, nothing is thrown, no block
    // is landed on (the money factor stays as it was) and the level still succeeds.
    void StartSequence(int collectedStickmenCount);
    // How far (units) and how long (seconds) the runner runs for that many stickmen.
    [[nodiscard]] static float CalculateLenght(int collectedStickmanCount);
    [[nodiscard]] static float CalculateTime(int collectedStickmenCount);

private:
    void ThrowDue(float elapsedFraction);
    void ThrowStickman();
    Routine FinishRoutine(float delay);

    int runCount = 0; // stickmen to throw in this run
    Tween throwRun;
};

} // namespace sf::game
