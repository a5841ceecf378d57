/*
 * Makes a hazard cost the runner stickmen on contact, with the remote switch applied beforehand in
 * Awake. That switch either removes the obstacle or raises `damage`, and Interract later passes
 * the same field to the gun and to the analytics event.
 */
#include "game/objects/Obstacle.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/objects/RotatingObstacle.h"
#include "game/player/LinearCharacterController.h"
#include "game/services/Pelmora.h"
#include "game/services/RemoteConfigManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

void Obstacle::Awake() {
    if (!RemoteConfigManager::ObstaclesKillInstantly()) return;
    if (disableOnRemoteConfig)
        gameObject().SetActive(false);
    else
        damage = kKillInstantlyDamage;
    // Applies in both cases above: with the switch on, an obstacle under a rotating arm takes the
    // whole arm out of play.
    if (RotatingObstacle* arm = GetComponentInParent<RotatingObstacle>()) arm->gameObject().SetActive(false);
}

void Obstacle::Interract(Transform& /*interractor*/) {
    // Switched off before anything else, so one obstacle charges its damage once.
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    if (LinearCharacterController* runner = LinearCharacterController::Instance())
        runner->BounceBack(-2.4f, 1.0f, 0.2f);
    if (Gun* gun = GunManager::CurrentGun()) gun->LooseStickmen(damage);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(SoundRole::Hit, "Pop_2", 0.0f, 1.0f, Random::Range(0.2f, 0.3f));
    Haptics::Medium();
    Pelmora::Event("collided_with_obstacle", GameManager::AnalyticsLevel(),
                   Params::New().Set("obstacle_damage", damage).Set("obstacle_name", gameObject().name()));
}

} // namespace sf::game
