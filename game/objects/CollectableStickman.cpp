/*
 * Prepares a waiting stickman's references and hands it to the current gun when touched. Init has
 * to come before ApplyColor, which works on the model found there.
 */
#include "game/objects/CollectableStickman.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/StickmanFigure.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

// May run more than once, as Activate, the manager and the giant each call it. The bone list is
// therefore emptied and rebuilt, while a rig already set is kept and not searched for again.
void CollectableStickman::Init() {
    stickmanAnimator = gameObject().GetComponentInChildren<Animator>(true);
    stickmanRenderer = gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    Transform& t = transform();
    stickmanModel = t.childCount() > 0 ? &t.GetChild(0) : nullptr;
    if (!rig && stickmanModel) rig = StickmanFigure::FindRig(*stickmanModel);
    rigParts.clear();
    if (Transform* root = rig.Get()) StickmanFigure::CollectRigParts(*root, rigParts);
}

void CollectableStickman::Activate() {
    if (CollectableStickmanManager* manager = CollectableStickmanManager::Instance()) manager->stickmen.push_back(*this);
    Init();
}

void CollectableStickman::Interract(Transform& /*interractor*/) {
    // Switched off before the stickman joins the gun, so the same figure cannot be collected
    // twice.
    if (Collider* volume = gameObject().GetComponent<Collider>()) volume->SetEnabled(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Pop_3", 0.0f, 1.0f, Random::Range(0.9f, 1.1f));
    if (Gun* gun = GunManager::CurrentGun()) gun->AddToGun(*this);
    // Raised after the gun has been given the stickman, and also when there is no gun.
    if (GameManager* gm = GameManager::Instance()) gm->OnStickmanCollected.Raise();
}

void CollectableStickman::ApplyColor(const Color& color) {
    Transform* model = stickmanModel.Get();
    // A figure without children has no model and keeps its colour.
    if (!model) return;
    if (Renderer* body = model->gameObject().GetComponentInChildren<Renderer>(true)) body->material().color = color;
}

} // namespace sf::game
