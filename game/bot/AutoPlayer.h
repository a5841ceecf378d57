#pragma once
// The bot of --autoplay: plays the level through the same input a person gives. It waits for
// the tap-to-start overlay and presses on it, keeps that finger down and drags it so the runner
// heads for the lane RoadPlanner chooses from what lies ahead; a drag that would leave the
// screen lifts the finger and grips again where the drag fits. When the level is over it lets go
// and plays through the level's panels as a player would: on the success panel it takes or
// declines each video by a seeded choice, buys the cheapest upgrade it can pay for and continues;
// on the fail panel it retries. The bot of a session that plays like a person misjudges the road
// now and then (BotMistakes), so it loses a level at times and retries it; when its gun empties
// it takes the revive video or declines it by a seeded choice (the careful bot lets the
// countdown run out). An offer pop-up comes first,
// whenever one is open: it spins the wheel when there is one, then takes the offer's video or
// declines by a seeded choice. Each finished level prints one "level:" line; after the last level
// of its session it asks the application to quit. In a scene without panels it quits once the
// outcome has had time to show. It never calls game operations: it only reads the scene and
// moves a finger. Nor does it play on forever: a level that did not load, a runner that stands
// still, one that runs past a finish that ended nothing or a level that lasts far too long end
// the run too, with one line saying why.
//
// It is the input source while it lives; it feeds the finger at the start of each frame from
// what it decided in the frame before, as a person's hand lags their eyes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Component.h"
#include "game/bot/AutoPlaySession.h"
#include "game/bot/LanePlan.h"
#include "game/bot/RoadPlanner.h"
#include "game/bot/RoadScanner.h"
#include "game/core/GameState.h"

namespace sf::ui {
class Button;
} // namespace sf::ui

namespace sf::game {

class AutoPlayer : public Component, public InputSource {
public:
    static constexpr std::int64_t kFinger = 0;
    static constexpr float kOutcomeSeconds = 2.5f; // of play after success or fail: the success panel opens at 1.5
    static constexpr float kPastFinish = 25.0f;    // units past the finish, still running by itself: nothing ends the level
    static constexpr float kStallSeconds = 15.0f;  // of play without the runner moving on or the level ending
    static constexpr float kLongestLevel = 600.0f; // seconds of play: no level is that long, whatever goes on in it
    static constexpr float kEdge = 0.04f;          // screen fraction the finger keeps from either side
    static constexpr float kFingerHeight = 0.3f;   // screen fraction from the bottom where the finger rests
    static constexpr float kPanelSeconds = 120.0f; // of play on the panels without a way on
    static constexpr float kVideoChance = 0.5f;    // that it takes an offered video
    static constexpr float kReadSeconds = 1.0f;    // of play a panel shows before the first tap on it

    AutoPlaySession* session = nullptr; // the run's; none: one level

    [[nodiscard]] bool fingerDown() const noexcept { return down; }
    [[nodiscard]] const std::string& stopReason() const noexcept { return reason; } // empty while it plays
    [[nodiscard]] int playedLevel() const noexcept { return levelPlayed; } // the level file, as it started

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Feed(InputQueue& queue, std::int64_t frame, float time) override;

private:
    // Plays the open offer pop-up, if any; true while one holds the screen.
    bool PlayOffer();
    // Plays the revive countdown, if it counts; true while it does.
    bool PlayRevive();
    void WaitForStart();
    void Steer();
    void AwaitOutcome(GameState outcome);
    void PlayPanels(GameState outcome);
    void PlaySuccessPanel();
    // Taps `button` if it is grown in and takes touches; false otherwise.
    bool TapIfReady(const ui::Button* button);
    // Takes the section's video or its decline, chosen once per section by the seeded dice.
    void VideoOrDecline(int section, const ui::Button* video, const ui::Button* decline);
    [[nodiscard]] const ui::Button* AffordableUpgrade() const;
    void LeaveLevel(GameState outcome, const ui::Button* way);
    // Play time from the start tap to the outcome.
    [[nodiscard]] float LevelSeconds() const;
    void WatchProgress();
    void Stop(const std::string& why);
    // Where to put the finger down: the centre, or off it by half a drag of `travel` screen widths.
    [[nodiscard]] static Vec2 PressPoint(float travel);

    RoadScanner scanner;
    std::vector<RoadThing> ahead;
    LanePlan plan; // made anew only when the road ahead looks different

    bool wantDown = false, down = false;
    Vec2 wanted{0.0f, 0.0f}, position{0.0f, 0.0f};
    float pressFraction = 0.5f;  // finger x at the press, fraction of the screen width
    float pressRunnerX = 0.0f;   // the character's local x at the press

    float outcomeTime = -1.0f;   // play time the level ended, -1 while it runs
    float panelTime = -1.0f;     // play time a panel opened, -1 before
    int tapPhase = 0;            // 1: the tap's press is due, 2: its release
    Vec2 tapPoint{0.0f, 0.0f};
    int videoChoice[3] = {-1, -1, -1}; // per success section: -1 undecided, 0 decline, 1 take it
    const void* offerSeen = nullptr;   // the pop-up the offer choice belongs to
    float offerTime = 0.0f;            // play time that pop-up was first seen
    bool takeOffer = false;
    bool reviveSeen = false;           // the countdown showing has had its choice
    float reviveTime = 0.0f;           // play time the countdown was first seen
    bool takeRevive = false;
    bool bought = false;
    int balanceAtStart = 0;
    int gained = 0;              // what the level added to the balance, before any purchase
    bool gainedKnown = false;
    bool leftLevel = false;      // the way on was taken; the next scene is on its way
    int levelPlayed = 0;         // the level file, as it was when the level started
    float progressZ = 0.0f, progressTime = 0.0f;
    float startTime = 0.0f;
    bool hasStopped = false;
    std::string reason;
};

} // namespace sf::game
