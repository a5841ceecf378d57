#pragma once
// The lucky-spin offer's wheel: six equal segments, each one free upgrade level. One spin turns it
// five full times onto a drawn segment, whose upgrade is granted at once; then the wheel gives way
// to the bundle offer, three more upgrade levels for a rewarded video. Every motion is a tween in
// play time, so the spin follows the time scale.

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace sf::ui {
class Button;
class CanvasGroup;
} // namespace sf::ui

namespace sf::game {

// What a segment grants: one free level of an upgrade and the notice that says so.
struct WheelReward {
    int upgrade = 0; // 0 stickman, 1 income, 2 damage, 3 range
    const char* notice = "";
};

class FortuneWheel : public Component {
public:
    static constexpr int kSegments = 6;
    static constexpr float kSegmentDegrees = 60.0f;
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kTurnsDegrees = 1830.0f; // five full turns onto the first segment's centre

    Ref<Transform> wheel; // the disc that turns
    Ref<Transform> pin;   // the pointer that flicks as segments pass
    AnimationCurve turnCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::array<Ref<Transform>, kSegments> rewards; // the segment icons, by segment
    Ref<ui::CanvasGroup> canvasGroup;             // the wheel section's, taken from its own object
    Ref<ui::CanvasGroup> offerSectionCanvasGroup; // the bundle offer's
    Ref<ui::Button> spinButton, rewardedButton;

    void Awake() override;

    void RotateWheel();
    // Grants segment `index`; an index off the wheel grants nothing.
    void GrantFreeReward(int index);
    void OpenRewardedVideoBundle();
    void GetRewardBundle();
    void FlickPin();

    [[nodiscard]] int drawnSegment() const noexcept { return drawn; } // -1 before the spin
    [[nodiscard]] int pinFlicks() const noexcept { return flicks; }
    [[nodiscard]] bool hasSpun() const noexcept { return drawn >= 0; }

    // Segment `index`'s reward; null off the wheel.
    [[nodiscard]] static const WheelReward* RewardOf(int index);
    // The angle the spin ends at on segment `index`, degrees.
    [[nodiscard]] static float StopAngle(int index) { return static_cast<float>(index) * kSegmentDegrees + kTurnsDegrees; }
    // The segment the seeded draw picks: any of the six.
    [[nodiscard]] static int DrawSegment();

private:
    void Turn(float angle);
    void EndSpin();

    int drawn = -1;
    int flicks = 0;
    int nextFlick = 0; // the multiple of 60 degrees the turn passes next
};

} // namespace sf::game
