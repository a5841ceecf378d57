/*
 * Turns the first finger's sideways travel into a target x for the character while the rig moves
 * along world z. Init records the start values, and the level start then enables the component and
 * takes over a finger already down. Each frame reads the touch, moves the character toward its
 * target, advances the rig and finally yaws the model from the x just reached. Speed changes go
 * through SetRunSpeed, so a running bounce can hold them back until it lands.
 */
#include "game/player/LinearCharacterController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

// Clamps into [low, high] without assuming low <= high: reversed bounds pin to `high`.
float ClampInto(float value, float low, float high) {
    // With low 3 and high 1, a value of 2 becomes 3 and then 1. std::clamp would be undefined for
    // such bounds.
    return std::min(std::max(value, low), high);
}

bool HasEnded(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

} // namespace

// Init is virtual and runs before the subscription, so the start values are recorded before a
// level start can activate the controller. The event also reaches a disabled component, which is
// how it gets switched on.
void LinearCharacterController::Awake() {
    Init();
    if (GameManager* manager = GameManager::Instance()) {
        gameManager = manager;
        levelStarted = manager->OnLevelStarted.Subscribe([this](int) {
            SetEnabled(true);
            ActivateController();
        });
    }
}

// The handler captures this, so it must not outlive the component. The Ref covers a manager that
// is destroyed first.
void LinearCharacterController::OnDestroy() {
    if (GameManager* manager = gameManager.Get()) manager->OnLevelStarted.Unsubscribe(levelStarted);
}

void LinearCharacterController::Init() {
    if (const Transform* character = player.Get()) {
        playerCurrentPos = character->localPosition().x;
        // Equal to the current x, so the first frame sees no sideways motion and gives no yaw.
        previousXPos = playerCurrentPos;
        playerHeight = character->localPosition().y;
    }
    initialMovementSpeed = movementSpeed;
    if (_useGlobalCCSettings && ccSettings) {
        // The own speed stays recorded: StartMovement and Enable return to it.
        movementSpeed = ccSettings->MovementSpeed;
        maxHorizontalSpeed = ccSettings->MaxHorizontalSpeed;
        dragMultiplier = ccSettings->DragMultiplier;
        stopMovementOnRelease = ccSettings->StopMovementOnRelease;
        rotateOnMovement = ccSettings->RotateOnMovement;
        rotationAmount = ccSettings->RotationAmount;
        maxRotationDelta = ccSettings->MaxRotationDelta;
    }
}

// A finger already down steers at once, without the UI check. Its id is kept because the next
// Update may still see it as Began, which would otherwise test it against the UI or restart the
// drag. A touch that has just ended isn't kept.
void LinearCharacterController::ActivateController() {
    if (Input::touchCount() == 0 || Input::screenWidth() <= 0) return;
    const Touch& touch = Input::GetTouch(0);
    BeginDrag(touch);
    if (ignoredFinger == touch.fingerId) ignoredFinger = -1;
    if (!HasEnded(touch)) activatedFinger = touch.fingerId;
}

void LinearCharacterController::Enable() {
    SetRunSpeed(initialMovementSpeed);
    SetEnabled(true);
}

void LinearCharacterController::Disable() {
    SetRunSpeed(0.0f);
    SetEnabled(false);
}

void LinearCharacterController::StopMovement() {
    SetRunSpeed(0.0f);
}

void LinearCharacterController::StartMovement() {
    SetRunSpeed(initialMovementSpeed);
}

void LinearCharacterController::MultiplyMovementSpeed(float factor) {
    // During a bounce movementSpeed is 0, so the factor has to work on the saved speed: 4 times
    // 1.5 lands at 6.
    SetRunSpeed((isBouncingBack ? speedAfterBounce : movementSpeed) * factor);
}

void LinearCharacterController::SetRunSpeed(float speed) {
    // A bounce holds the runner still; the speed it lands with is the one set last.
    if (isBouncingBack)
        speedAfterBounce = speed;
    else
        movementSpeed = speed;
}

void LinearCharacterController::PullBack(float length, float time) {
    // The end point is fixed at the call: from z 30 a length of 10 leads to z 20.
    Tweens::MoveZ(transform(), transform().position().z - length, time);
}

void LinearCharacterController::BounceBack(float bounceLenght, float bounceHeight, float bounceTime) {
    // A second bounce would record the held speed of 0 as the speed to land with.
    if (isBouncingBack) return;
    speedAfterBounce = movementSpeed;
    isBouncingBack = true;
    movementSpeed = 0.0f;
    // Relative to the rig's position: length 3 lands 3 behind it, length -3 lands 3 ahead.
    Tweens::Jump(transform(), {0.0f, 0.0f, -bounceLenght}, bounceHeight, 1, bounceTime)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            isBouncingBack = false;
            movementSpeed = speedAfterBounce;
        });
}

void LinearCharacterController::ChangeBounds(float center, float lenght, float changeTime) {
    // A new change takes over from a running one, which would otherwise write its own end last.
    boundsSlide.Kill();
    boundsResize.Kill();
    // The offset is the negated rig x, so a slide from 0 to 3 lowers the steering target by 3.
    boundsSlide = Tweens::MoveX(transform(), center, changeTime).OnUpdate([this] {
        xOffset = -transform().position().x;
    });
    boundsResize = Tweens::To(
        *this, [this] { return bounds; }, [this](Vec2 b) { bounds = b; }, Vec2(-lenght * 0.5f, lenght * 0.5f),
        changeTime);
}

void LinearCharacterController::ChangeBounds(Vec2 boundsNew, float changeTime) {
    // For bounds 1 to 5 the rig slides to world x 3 and the local bounds end at -2 to 2.
    ChangeBounds((boundsNew.x + boundsNew.y) * 0.5f, boundsNew.y - boundsNew.x, changeTime);
}

// Changes only the height aimed for. The character follows in HandLeMovement, no faster than
// maxHorizontalSpeed.
void LinearCharacterController::ChangePlayerHeight(float newHeight, float changeTime) {
    heightChange.Kill();
    heightChange = Tweens::To(
                       *this, [this] { return playerHeight; }, [this](float h) { playerHeight = h; },
                       newHeight, changeTime)
                       .SetEase(Ease::Linear);
}

float LinearCharacterController::GetXPos() const {
    const Transform* character = player.Get();
    return character ? character->localPosition().x : 0.0f;
}

// Movement comes first, since the yaw is taken from the x it leaves behind.
void LinearCharacterController::Update() {
    HandLeMovement();
    if (rotateOnMovement) HandleRotation();
}

void LinearCharacterController::HandLeMovement() {
    if (Input::touchCount() > 0 && Input::screenWidth() > 0) ReadFirstTouch(Input::GetTouch(0));
    if (Transform* character = player.Get()) {
        // From x 0.5 with no offset, a finger travel of 0.3 screen widths times 2 gives a target
        // of 1.1. With no finger down the last target stays, so the character still finishes its
        // way there.
        const float target =
            ClampInto(xOffset + playerCurrentPos + (mouseCurrentPos - mouseStartPos) * dragMultiplier,
                      bounds.x, bounds.y);
        // One step limit covers x, y and z together: at 10 units per second a 0.02 s frame moves
        // at most 0.2, so a height change takes from the sideways share.
        const Vec3 step = MoveTowards(character->localPosition(), {target, playerHeight, 0.0f},
                                      maxHorizontalSpeed * Time::deltaTime());
        character->SetLocalPosition(step);
    }
    if (!stopMovementOnRelease) MoveForward();
}

void LinearCharacterController::ReadFirstTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began && touch.fingerId != activatedFinger) {
        if (StartsOverUi(touch))
            ignoredFinger = touch.fingerId;
        else
            BeginDrag(touch);
    }
    // Tested before the ended touch clears its mark below, so a finger that began over the UI
    // doesn't steer in its last frame either.
    if (touch.fingerId != ignoredFinger && isPressedOnScreen) {
        mouseCurrentPos = touch.position.x / static_cast<float>(Input::screenWidth());
        if (stopMovementOnRelease) MoveForward();
    }
    if (HasEnded(touch)) {
        if (touch.fingerId != ignoredFinger) isPressedOnScreen = true;
        // Finger ids can be reused, so a mark left behind would apply to a later touch.
        if (touch.fingerId == ignoredFinger) ignoredFinger = -1;
        if (touch.fingerId == activatedFinger) activatedFinger = -1;
    }
}

// Start and current finger x are equal here, so a drag begins with zero travel wherever the finger
// lands.
void LinearCharacterController::BeginDrag(const Touch& touch) {
    isPressedOnScreen = true;
    mouseStartPos = touch.position.x / static_cast<float>(Input::screenWidth());
    mouseCurrentPos = mouseStartPos;
    playerCurrentPos = GetXPos();
}

bool LinearCharacterController::StartsOverUi(const Touch& touch) const {
    return ui::EventSystem::IsPointerOverUI(touch.fingerId);
}

void LinearCharacterController::MoveForward() {
    transform().SetPosition(transform().position() + Vec3s::forward * movementSpeed * Time::deltaTime());
}

void LinearCharacterController::HandleRotation() {
    Transform* model = playerModel.Get();
    if (!model) return;
    const float x = GetXPos();
    // Moving 0.2 in a 0.02 s frame at gain 3000 asks for 12 degrees. Without sideways motion the
    // target is 0 and the model turns back.
    const float yaw = ClampInto((x - previousXPos) * rotationAmount * Time::deltaTime(), rotationBounds.x,
                                rotationBounds.y);
    // At 200 degrees per second a 0.02 s frame turns at most 4 degrees, so a 12 degree target
    // takes three frames.
    model->SetLocalRotation(RotateTowards(model->localRotation(), EulerToQuat({0.0f, yaw, 0.0f}),
                                          maxRotationDelta * Time::deltaTime()));
    previousXPos = x;
}

} // namespace sf::game
