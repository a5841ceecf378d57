/*
 * Waits for the gun ladder to reach one given weapon, then turns a folded ramp into one that
 * throws the runner. Awake subscribes to the game manager's gun changes; the matching index
 * enables the collider, swings the model, recolours it and starts the endless arrow routine. A
 * contact then goes through Interract to the runner.
 */
#include "game/objects/JumpRamp.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/player/LinearCharacterController.h"

namespace sf::game {
namespace {

const Color kOpenColor{0.0f, 0.66f, 1.0f, 1.0f};

} // namespace

void JumpRamp::Awake() {
    GameManager* gm = GameManager::Instance();
    if (!gm || listening) return;
    gunChanged = gm->OnGunChanged.Subscribe([this](int gunIndex) { HandleAvailability(gunIndex); });
    listening = true;
}

void JumpRamp::OnDestroy() {
    if (!listening) return;
    // The handler holds `this`, so it must not outlive the ramp.
    if (GameManager* gm = GameManager::Instance()) gm->OnGunChanged.Unsubscribe(gunChanged);
}

void JumpRamp::Interract(Transform& /*interractor*/) {
    // The range is negated because BounceBack throws forward for a negative distance.
    if (LinearCharacterController* runner = LinearCharacterController::Instance())
        runner->BounceBack(-jumpRange, jumpHeight, jumpTime);
}

void JumpRamp::HandleAvailability(int gunIndex) {
    if (gunIndex != kOpensAtGunIndex) return;
    open = true;
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(true);
    if (Transform* model = rampModel.Get()) {
        Tween swing = Tweens::LocalRotate(*model, Vec3(0.0f), kSwingSeconds);
        if (!jumpCurve.empty()) swing.SetEase(jumpCurve);
    }
    if (MeshRenderer* ramp = rampRenderer.Get()) ramp->material().color = kOpenColor;
    // Clears an arrow loop from an earlier opening, so two never run at once.
    StopAllRoutines();
    StartRoutine(RunArrows());
}

// A round takes 0.05 seconds per arrow plus a 0.45 second pause: 0.6 seconds for three arrows.
Routine JumpRamp::RunArrows() {
    for (;;) {
        for (const Ref<MeshRenderer>& ref : arrows) {
            if (MeshRenderer* arrow = ref.Get()) {
                Transform& t = arrow->transform();
                // Killing the old punch and resetting the scale makes each punch start from full
                // size.
                Tweens::Kill(t);
                t.SetLocalScale(Vec3(1.0f));
                Material& look = arrow->material();
                look.color = Colors::yellow;
                Tweens::To(*arrow, [&look] { return look.color; }, [&look](const Color& c) { look.color = c; },
                           Colors::white, 0.2f);
                Tweens::PunchScale(t, Vec3(0.4f), 0.4f, 0, 0);
            }
            co_await Wait{0.05f};
        }
        co_await Wait{0.45f};
    }
}

} // namespace sf::game
