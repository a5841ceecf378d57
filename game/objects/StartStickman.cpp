/*
 * Puts a waiting stickman on the manager's list and adds it to the current gun at the first
 * collection event. Init subscribes, AddToGun does the joining, and both AddToGun and OnDestroy
 * end the subscription through StopListening, where the listening flag makes a second call do
 * nothing.
 */
#include "game/objects/StartStickman.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

void StartStickman::Init() {
    CollectableStickman* stickman = gameObject().GetComponent<CollectableStickman>();
    if (!stickman) return;
    if (CollectableStickmanManager* manager = CollectableStickmanManager::Instance())
        manager->stickmen.push_back(*stickman);
    stickman->Init();
    GameManager* gm = GameManager::Instance();
    if (!gm || listening) return;
    collected = gm->OnStickmanCollected.Subscribe([this] { AddToGun(); });
    listening = true;
}

void StartStickman::AddToGun() {
    // Comes first so that a collection event raised further down cannot enter this method again.
    StopListening();
    if (Collider* volume = gameObject().GetComponent<Collider>()) volume->SetEnabled(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Pop_3", 0.0f, 1.0f, Random::Range(0.9f, 1.1f));
    CollectableStickman* stickman = gameObject().GetComponent<CollectableStickman>();
    // The gun is looked up at this moment, not in Init, so the stickman joins whichever gun is
    // current at the time of the collection.
    if (Gun* gun = GunManager::CurrentGun(); gun && stickman) gun->AddToGun(*stickman);
}

void StartStickman::OnDestroy() { StopListening(); }

void StartStickman::StopListening() {
    if (!listening) return;
    listening = false;
    if (GameManager* gm = GameManager::Instance()) gm->OnStickmanCollected.Unsubscribe(collected);
}

} // namespace sf::game
