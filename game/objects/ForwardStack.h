#pragma once
// A line of parts pushed ahead of the running character. Part c's slot lies c spacings ahead of
// the character (part 0 level with it) at height 1; every part spins about the running axis and
// follows the character's sideways moves, the nearer parts faster than the farther ones. Losing
// the last part stops the runner.

#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace sf::game {

class ForwardStack : public MonoSingleton<ForwardStack> {
public:
    static constexpr const char* kPartTag = "Part";                        // a part in the line
    static constexpr const char* kCollectablePartTag = "Collectable Part"; // a part free to be taken again
    static constexpr float kSpinSpeed = -200.0f;                           // degrees per second about +z

    std::vector<Ref<Transform>> CollectedStackParts; // nearest first
    int _stackEaseOffset = 5;        // > 0: the larger, the less the far parts lag behind the near ones
    float _spaceBetweenParts = 1.0f; // world units between slots along the running direction
    float _smoothTime = 0.5f;        // seconds
    float _playerMaxHorizontalSpeed = 0.0f; // the runner's maxHorizontalSpeed × _smoothTime, taken at start

    // Tags the part "Part", appends it and runs a scale wave down the line.
    void AddPart(Transform& part);
    // Throws `part` and every part after it ahead onto the road, where each lands as a
    // "Collectable Part"; a part not in the line is ignored.
    void RemoveRest(Transform& part);
    // Takes the part out of the line and destroys it.
    void RemovePart(Transform& part);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void HandleStackObjectPosses();
    Routine BlendWave();
    void CheckFail();
    static void Throw(Transform& part);
    [[nodiscard]] int IndexOf(const Transform& part) const;
};

} // namespace sf::game
