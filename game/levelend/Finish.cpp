/*
 * Shows the level end that finishType asks for and starts it when the line is crossed. Init needs
 * finishType set beforehand and has the breakable course built before initialising it. The first
 * Interract records the gun's stickmen, then splits: Cross stops the runner and starts the
 * LevelEnd run with that count, while Breakable speeds up runner and gun and switches the game
 * state. Both branches close the line through CloseFinish.
 */
#include "game/levelend/Finish.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/StateMachine.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/LevelEnd.h"
#include "game/player/LinearCharacterController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/ParticleManager.h"

#include <cmath>
#include <string>

namespace sf::game {

void Finish::Awake() {
    // A finish whose level is being taken down (no longer active) gives way to the new one.
    if (Finish* existing = instance.Get(); existing && existing != this && existing->gameObject().activeInHierarchy()) {
        // instance is left alone here, so the finish already in place stays the one that Instance
        // returns.
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
}

void Finish::OnDestroy() {
    // Only the registered finish clears the pointer; without the check, a duplicate removing
    // itself would wipe out the one in use.
    if (instance.Get() == this) instance = nullptr;
}

void Finish::Init() {
    const bool breakable = finishType == FinishType::Breakable;
    if (GameObject* course = breakableLevelEnd.Get()) course->SetActive(breakable);
    if (GameObject* row = crossLevelEnd.Get()) row->SetActive(!breakable);
    GameObject* course = breakableLevelEnd.Get();
    if (!breakable || !course) return;
    // A BreakableLevelEnd on the object means the course is already built, so a repeated Init only
    // initialises it again.
    if (!course->GetComponent<BreakableLevelEnd>() && buildCourse) buildCourse(*course);
    if (BreakableLevelEnd* end = course->GetComponent<BreakableLevelEnd>()) end->Init();
}

float Finish::LevelEndSpeedMultiplier() {
    const float multiplier = RemoteConfigManager::LevelEndDamageAndSpeedMultiplier();
    // The finite test is there for infinity, which would pass the comparison with 0; NaN fails
    // either way.
    if (std::isfinite(multiplier) && multiplier > 0.0f) return multiplier;
    // Zero would stop the runner and divide the fire interval by nothing.
    Log::Warning("level end speed multiplier " + std::to_string(multiplier) + " is not above 0; 1 is used");
    return 1.0f;
}

void Finish::Interract(Transform& /*interractor*/) {
    // A touch in the same physics step as the first one finds the finish already crossed.
    if (crossed) return;
    crossed = true;
    const Gun* gun = GunManager::CurrentGun();
    crossedWith = gun ? gun->stickmenCount() : 0;
    if (finishType == FinishType::Cross)
        EnterCross();
    else
        EnterBreakable();
    // The level end has no more weapons to climb to.
    if (GunProgressionSlide* strip = GunProgressionSlide::Instance()) strip->transform().SetLocalScale(Vec3(0.0f));
}

void Finish::CloseFinish() {
    if (Collider* volume = gameObject().GetComponent<Collider>()) volume->SetEnabled(false);
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->Launch(kConfettiEffect, transform().position() + Vec3(0.0f, 1.0f, 0.0f), kConfettiScale);
}

void Finish::EnterCross() {
    CloseFinish();
    if (LinearCharacterController* runner = LinearCharacterController::Instance()) runner->Disable();
    if (LevelEnd* run = LevelEnd::Instance()) run->StartSequence(crossedWith);
}

void Finish::EnterBreakable() {
    if (GameObject* course = breakableLevelEnd.Get())
        if (BreakableLevelEnd* end = course->GetComponent<BreakableLevelEnd>()) end->BuildRemainingRows();
    // Read once so that speed and fire rate share one factor: at 1.25, a fire interval of 0.5
    // becomes 0.4.
    const float multiplier = LevelEndSpeedMultiplier();
    if (LinearCharacterController* runner = LinearCharacterController::Instance())
        runner->MultiplyMovementSpeed(multiplier);
    if (Gun* gun = GunManager::CurrentGun()) gun->_fireInterval /= multiplier;
    CloseFinish();
    // The state changes before the event is raised, so its handlers run after the switch to the
    // level end.
    StateMachine::EnterLevelEnd();
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelEndEntered.Raise();
}

} // namespace sf::game
