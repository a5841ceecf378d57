/*
 * Holds the level back until the first touch, then hands over to the run. Create builds the
 * full-screen overlay in code, with a transparent image as the touch surface and a title and hand
 * that let touches through to it. OnPointerDown uses `touched` to act once: it starts the level,
 * switches the camera, sets the waiting stickman running, brings up the weapon strip and scales
 * the overlay to zero.
 */
#include "game/ui/TemporaryUIObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/StartStickman.h"
#include "game/ui/UIComponentBounceAnimation.h"
#include "game/weapons/GunProgressionSlide.h"

namespace sf::game {

TemporaryUIObject& TemporaryUIObject::Create(GameObject& canvas) {
    GameObject& screen = ui::UiFactory::CreateFullScreen(canvas, "Tap To Start");
    screen.AddComponent<ui::Image>().color = Color(0.0f, 0.0f, 0.0f, 0.0f); // catches touches, draws nothing
    TemporaryUIObject& overlay = screen.AddComponent<TemporaryUIObject>();

    ui::Text& title = ui::UiFactory::CreateLabel(screen, "Title", "TAP TO START", 110.0f, {1000.0f, 180.0f});
    title.raycastTarget = false;
    ui::RectTransform::Of(title.gameObject()).SetAnchoredPosition({0.0f, -600.0f}); // below the runner

    ui::Image& hand = ui::UiFactory::CreateImage(screen, "Hand", "cursor", {200.0f, 200.0f});
    hand.raycastTarget = false;
    ui::RectTransform::Of(hand.gameObject()).SetAnchoredPosition({40.0f, -790.0f});
    UIComponentBounceAnimation& pulse = hand.gameObject().AddComponent<UIComponentBounceAnimation>();
    pulse.bounceSpeed = UIComponentBounceAnimation::BounceSpeed::Normal;
    pulse.bounceSize = UIComponentBounceAnimation::BounceSize::Normal;
    return overlay;
}

void TemporaryUIObject::RunStartStickman() {
    const StartStickman* start = StartStickman::Instance();
    // The null checks chain, so a scene without the start stickman or its animator still starts
    // the level, just without the run.
    const CollectableStickman* stickman = start ? start->gameObject().GetComponent<CollectableStickman>() : nullptr;
    if (Animator* animator = stickman ? stickman->stickmanAnimator.Get() : nullptr) animator->SetTrigger("Run");
}

void TemporaryUIObject::Start() { Application::SetInteractive(); }

void TemporaryUIObject::OnPointerDown(const ui::PointerEventData& e) {
    PointerHandler::OnPointerDown(e);
    if (touched) return;
    // Set before the manager is looked up, so with no manager later touches are ignored and the
    // warning is logged once.
    touched = true;
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        Log::Warning("Tap to start: no game manager in the scene; the level cannot start");
        return;
    }
    manager->StartLevel();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateVirtualCamera(kRunningCamera, 0.0f);
    RunStartStickman();
    if (GunProgressionSlide* strip = GunProgressionSlide::Instance()) strip->transform().SetLocalScale(Vec3(1.0f));
    // The object stays alive at scale zero, so used() can still be read afterwards.
    transform().SetLocalScale(Vec3(0.0f));
}

} // namespace sf::game
