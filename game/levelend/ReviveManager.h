#pragma once
// Puts the player back into the run after a watched revive video: a full gun, the runner moving
// again and two seconds in which nothing on the road can hit it. In the level-end course the
// runner is pulled back a little so that it meets the blocks again.

#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"

namespace sf::game {

class LinearCharacterController;

class ReviveManager : public MonoSingleton<ReviveManager> {
public:
    static constexpr float kPullBack = 20.0f;     // units back along the course
    static constexpr float kPullBackTime = 0.25f; // seconds
    static constexpr float kProtectionTime = 2.0f; // seconds without collisions
    static constexpr int kRunCamera = 1;

    Ref<LinearCharacterController> _linearCharacterController; // taken at scene start

    void Start() override;
    // `currentState` is the game state when the video ended.
    void Revive(GameState currentState);

private:
    Routine Protect();
};

} // namespace sf::game
