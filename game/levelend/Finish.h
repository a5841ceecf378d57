#pragma once
// The finish line of a level: one per scene, reached through its own Instance.

#include "engine/scene/Ref.h"
#include "game/level/LevelData.h"
#include "game/objects/Interractable.h"

namespace sf::game {

class Finish : public Interractable {
public:
    [[nodiscard]] static Finish* Instance() { return instance.Get(); }
    FinishType finishType = FinishType::Breakable; // set by the generator

    // A finish from an earlier scene no longer counts; a second one in the same scene removes itself.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<Finish> instance;
};

} // namespace sf::game
