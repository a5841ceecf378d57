#pragma once
// A giant holding stickmen: every hit releases the stickmen its lost health is worth onto the
// road, it shrinks towards size 2 as it weakens, and at 70 % health it turns and runs off down
// the road. Running into it does nothing: the runner passes through, and while the giant stands
// in the camera's view of the runner or of the road ahead its body fades, so its size never
// hides the run.

#include "engine/core/Color.h"
#include "engine/scene/Template.h"
#include "game/objects/Breakable.h"

namespace sf {
class Animator;
class SkinnedMeshRenderer;
} // namespace sf

namespace sf::game {

class EscapingGiant : public Breakable {
public:
    static constexpr float kEscapeAt = 0.7f;      // health fraction that starts the run
    static constexpr float kEscapeDistance = 56.0f;
    static constexpr float kEscapeSeconds = 4.0f;
    static constexpr float kSmallestSize = 2.0f;
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr float kFadedAlpha = 0.25f; // the body while it blocks the view
    static constexpr float kFadeSeconds = 0.15f; // from solid to faded, and back

    float giantSize = 1.0f;                 // the model's scale at full health; from the level file
    Ref<SkinnedMeshRenderer> giantRenderer; // the body
    int startHealth = 0;
    Ref<Animator> giantAnimator;            // triggers "Run", "Idle", "Die"; a hit shows as a flash
    Color _startColor{0.0f, 0.0f, 0.0f, 0.0f}; // the level file's; the body's own when none (alpha 0)
    bool isMoving = false;                  // the escape has started
    Ref<Transform> giantTransform;          // turns to flee
    int rewardStickmanAmount = 0;           // still to release; from the level file
    int startStickmanCount = 0;             // to release in all
    Template collectableStickman;

    void Init() override;
    void Interract(Transform& /*interractor*/) override {} // it neither hurts nor is pushed through
    void TakeDamage(int amount) override;
    void ApplyColor(const Color& /*color*/) override {} // paint does not stick to it
    // As the base, but it is the body that turns red.
    void ApplyFire() override;
    void OnDestroyed() override {}
    // Releases the stickmen due for the health lost so far.
    void HandleStickmanSpawn();

    // Fades the body in or out by whether it blocks the camera's view.
    void LateUpdate() override;
    // Whether the body stands between the camera and the runner or the point the camera aims at.
    [[nodiscard]] bool BlocksView() const;

private:
    void Flash();
    void Shrink();
    void Escape();
    void Die();
    void SetBodyColor(const Color& color);
    void Trigger(const char* name);

    bool dead = false;
    float alpha = 1.0f; // of the body, which blends only while below 1
};

} // namespace sf::game
