#pragma once
// The revive offer after the gun has lost its last stickman: a five-second countdown with a
// ring that empties, a button that plays a rewarded video and a decline. A watched video puts
// the player back (ReviveManager); letting the countdown run out or declining ends the level.
//
//   RevivePanel::Create(canvas); // hidden until StartCountDown

#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/weapons/IReviveCountdown.h"

namespace sf::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

class RevivePanel : public MonoSingleton<RevivePanel>, public IReviveCountdown {
public:
    static constexpr int kSeconds = 5;         // of the countdown
    static constexpr float kFadeTime = 0.2f;   // seconds in and out
    static constexpr float kPunch = 0.25f;     // scale punch of every number
    static constexpr float kCompletedCourseDelay = 2.0f; // seconds before the success panel

    Ref<ui::Image> fillerImage;    // radial; empties over the countdown
    Ref<ui::Text> countdownText;
    Ref<ui::Button> rewardedButton; // plays the video
    Ref<ui::Button> declineButton;  // ends the level at once
    Ref<ui::CanvasGroup> canvasGroup; // the panel's fade group, taken from its own object at start

    // Builds the panel, hidden, full screen under `canvas`.
    static RevivePanel& Create(GameObject& canvas);

    void Awake() override;
    // Offers the revive, or ends the level at once when the offer is switched off or the course
    // has been completed.
    void StartCountDown() override;
    void OpenRewardedVideoRevive();
    void Skip();
    void Revive();
    void FinishGame();

    [[nodiscard]] bool isCounting() const noexcept { return counting; }

private:
    Routine CountDown(float seconds); // left to count
    void HoldCountDown();
    void ResumeCountDown(); // from where it was held
    void Show(int seconds);
    void Hide();
    void StopTouches();
    static void FadeTo(ui::CanvasGroup& group, float alpha);
    void StopCounting();
    static void EndLevel(float panelOpenDelay);

    RoutineHandle countdown;
    bool counting = false;
    float endTime = 0.0f;  // play time the countdown runs out
    float timeLeft = 0.0f; // seconds, when it was held
};

} // namespace sf::game
