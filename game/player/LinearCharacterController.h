#pragma once
// The runner on the straight road. It sits on the rig, which runs forward along world +z; the
// character (`player`, a child of the rig) slides sideways inside the rig after the first
// finger, held at `playerHeight`, and its model yaws toward the sideways motion.
//
// The component's enabled flag is its per-frame work: the scene builds it disabled and it
// switches itself on when the level starts (GameManager::OnLevelStarted). Touches that begin
// over the UI never steer. PathFollowCharacterController is the same runner on a curved road.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/CCSettings.h"
#include "game/player/ICharacterController.h"

#include <memory>

namespace sf {
struct Touch;
}

namespace sf::game {

class GameManager;

class LinearCharacterController : public MonoSingleton<LinearCharacterController>,
                                  public ICharacterController {
public:
    std::shared_ptr<const CCSettings> ccSettings; // shared tuning, used when _useGlobalCCSettings
    bool _useGlobalCCSettings = false;
    Ref<Transform> player;              // the character, a child of the rig
    Ref<Transform> playerModel;         // the visual that yaws, under the character
    float movementSpeed = 1.0f;         // forward, world units per second
    float maxHorizontalSpeed = 10.0f;   // toward the steering target, units per second, >= 0
    float dragMultiplier = 2.0f;        // sideways units per full screen width of finger travel
    bool stopMovementOnRelease = false; // run forward only in frames with a finger down
    Vec2 bounds{-2.5f, 2.5f};           // lowest (x) and highest (y) local x of the character
    bool rotateOnMovement = true;
    float rotationAmount = 3000.0f;     // yaw gain
    float maxRotationDelta = 200.0f;    // degrees per second
    Vec2 rotationBounds{-45.0f, 45.0f}; // lowest and highest target yaw, degrees
    float mouseStartPos = 0.5f;         // finger x at touch start, fraction of the screen width
    float xOffset = 0.0f;               // added to the steering target while the rig slides (ChangeBounds)
    float mouseCurrentPos = 0.5f;       // finger x now, fraction of the screen width
    float playerCurrentPos = 0.0f;      // character local x at touch start
    float previousXPos = 0.0f;          // character local x in the previous frame
    float playerHeight = 0.0f;          // local y the character is held at
    float initialMovementSpeed = 0.0f;  // restored by StartMovement and Enable
    bool isPressedOnScreen = false;     // a touch has begun since start; never lowered
    bool isBouncingBack = false;

    // Records the start values and applies the shared settings; runs when the rig wakes.
    virtual void Init();
    // Takes the finger that is down now as the start of a drag; nothing without a finger.
    virtual void ActivateController();
    virtual void Enable(); // speed back to the recorded one, per-frame work on
    void Disable() override;
    void StopMovement() override;
    void StartMovement() override;
    void BounceBack(float bounceLenght, float bounceHeight, float bounceTime) override;
    // The run goes `factor` times as fast from now on (the breakable level end's speed-up); during
    // a bounce, from its landing. Stop, start, enable and disable during a bounce also take effect then.
    virtual void MultiplyMovementSpeed(float factor);
    // Moves the rig `length` back along the road over `time` (a revive in the level-end course).
    virtual void PullBack(float length, float time);
    // Slides the rig's world x to `center` and the bounds to a `lenght` wide span around it; a
    // call during a change takes over from it.
    void ChangeBounds(float center, float lenght, float changeTime);
    void ChangeBounds(Vec2 boundsNew, float changeTime) override;
    void ChangePlayerHeight(float newHeight, float changeTime); // linear; a new call takes over
    [[nodiscard]] float GetXPos() const override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    float speedAfterBounce = 0.0f; // the speed a running bounce lands with

private:
    // movementSpeed now, or after the running bounce.
    void SetRunSpeed(float speed);
    void HandLeMovement();
    void HandleRotation();
    void ReadFirstTouch(const Touch& touch);
    void BeginDrag(const Touch& touch);
    void MoveForward();
    [[nodiscard]] bool StartsOverUi(const Touch& touch) const;

    Tween boundsSlide, boundsResize, heightChange; // the running changes, replaced by a new call
    Ref<GameManager> gameManager;
    EventToken levelStarted;
    int ignoredFinger = -1;   // a finger that began over the UI, ignored for its life
    int activatedFinger = -1; // the finger ActivateController took, already past the UI check
};

} // namespace sf::game
