#pragma once
// The runner on a curved road. The rig's SplineFollower carries it along the road's path at the
// follow speed and turns it with the path; inside the rig the character steers sideways between
// `bounds`, is held at `playerHeight` and its model yaws toward the sideways motion, as on the
// straight road. It is a LinearCharacterController to the rest of the game (the same fields
// and operations, found through LinearCharacterController::Instance()); what differs is that
// forward motion is the follower's speed, input is the pointer (pressed, held, lifted), a bounce
// runs the rig back along the path with a hop, bounds change without moving the rig, and the
// path itself can be swapped.
//
// The follower's per-frame work follows the controller's enabled flag.

#include "engine/tween/Tween.h"
#include "game/player/LinearCharacterController.h"

#include <memory>

namespace sf {
class Spline;
class SplineFollower;
} // namespace sf

namespace sf::game {

class PathFollowCharacterController final : public LinearCharacterController {
public:
    Ref<SplineFollower> splineFollower; // the rig's, found at start

    // Takes the rig's follower; follow speed = movementSpeed; then as the straight runner.
    void Init() override;
    void ActivateController() override;
    void Enable() override;
    void StopMovement() override;       // follow speed 0
    void StartMovement() override;      // follow speed = movementSpeed
    void SetMovementSpeed(float speed); // the follow speed only; movementSpeed stays
    // movementSpeed and the follow speed as it is now, so a stopped rig stays stopped.
    void MultiplyMovementSpeed(float factor) override;
    void PullBack(float length, float time) override; // along the path
    // Runs the rig `bounceLenght` back along the path in `bounceTime` while the character hops
    // to the absolute height `bounceHeight` and back.
    void BounceBack(float bounceLenght, float bounceHeight, float bounceTime) override;
    // Only the bounds change; the rig stays on its path and xOffset is left alone.
    void ChangeBounds(Vec2 boundsNew, float changeTime) override;
    void ChangeFollowPath(std::shared_ptr<const Spline> newPath); // followed from its start

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleMovement();
    void HandlePathRotation();
    void BeginPointerDrag(float pointerX);
    void SetFollowing(bool on);

    Tween boundsChange, hopUp, hopDown;
    int ignoredPointer = -1; // a pointer that went down over the UI, ignored until it lifts
};

} // namespace sf::game
