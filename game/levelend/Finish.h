#pragma once
// The finish line of a level: one per scene, reached through its own Instance. It holds both
// level ends and shows the one the level file asks for; crossing it hands the runner over.

#include "engine/scene/Ref.h"
#include "game/core/Interractable.h"
#include "game/core/LevelData.h"

namespace sf::game {

class Finish : public Interractable {
public:
    static constexpr int kConfettiEffect = 0; // particle table index of the crossing's burst
    static constexpr float kConfettiScale = 2.0f;

    [[nodiscard]] static Finish* Instance() { return instance.Get(); }

    Ref<GameObject> breakableLevelEnd;             // holds the course of breakable blocks once built
    Ref<GameObject> crossLevelEnd;                 // the multiplier row and its run
    FinishType finishType = FinishType::Breakable; // set by the generator
    // Builds the course under breakableLevelEnd. Thousands of objects: only a finish that shows
    // the course builds it, once, at its first Init.
    void (*buildCourse)(GameObject& course) = nullptr;

    // A finish from an earlier scene no longer counts; a second one in the same scene removes itself.
    void Awake() override;
    void OnDestroy() override;

    // Shows the level end of finishType and hides the other; a shown course is built if it was
    // not yet, and initialised.
    void Init();
    // Once: the runner stops and throws (Cross) or runs on into the course faster and firing
    // faster (Breakable).
    void Interract(Transform& interractor) override;

    // The remote speed and fire-rate factor; a value that is not above 0 counts as 1.
    [[nodiscard]] static float LevelEndSpeedMultiplier();
    // The stickmen the gun held as the runner crossed; -1 before the crossing.
    [[nodiscard]] int stickmenAtCrossing() const noexcept { return crossedWith; }

private:
    void CloseFinish();
    void EnterCross();
    void EnterBreakable();

    static inline Ref<Finish> instance;
    bool crossed = false;
    int crossedWith = -1;
};

} // namespace sf::game
