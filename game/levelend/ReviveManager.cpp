/*
 * Restarts a stopped run: Revive arms and refills the gun, settles the game state, enables the
 * runner and last starts Protect, which holds the player's collisions off for a while.
 */
#include "game/levelend/ReviveManager.h"

#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/CameraManager.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

void ReviveManager::Start() { _linearCharacterController = LinearCharacterController::Instance(); }

void ReviveManager::Revive(GameState currentState) {
    if (Gun* gun = GunManager::CurrentGun()) gun->isArmed = true;
    LinearCharacterController* runner = _linearCharacterController.Get();
    if (!runner) runner = LinearCharacterController::Instance();
    // Asks for the full number of stickmen whatever the gun still holds.
    if (GunManager* guns = GunManager::Instance())
        for (int i = 0; i < guns->maxCollectableStickmanCount; ++i) guns->AddStickmanToStartGun();

    GameManager* gm = GameManager::Instance();
    if (currentState == GameState::LevelEnd) {
        if (runner) runner->PullBack(kPullBack, kPullBackTime);
        if (gm) gm->gameState = GameState::LevelEnd;
        if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateVirtualCamera(kRunCamera, 0.0f);
    } else if (currentState == GameState::Fail && gm) {
        gm->gameState = GameState::Playing;
    }
    if (runner) runner->Enable();
    // Ends the Protect of an earlier revive, which would otherwise cut the new one short: with
    // revives at 0 s and 1.5 s, collisions would return at 2 s instead of 3.5 s.
    StopAllRoutines();
    StartRoutine(Protect());
}

Routine ReviveManager::Protect() {
    if (Player* player = Player::Instance()) player->DisableCollision();
    co_await Wait{kProtectionTime};
    if (Player* player = Player::Instance()) player->EnableCollision();
}

} // namespace sf::game
