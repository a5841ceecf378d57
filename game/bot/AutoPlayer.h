#pragma once
// The bot of --autoplay: plays the level through the same input a person gives. It waits for
// the tap-to-start overlay and presses on it, keeps that finger down and drags it so the runner
// heads for the lane RoadPlanner chooses from what lies ahead; a drag that would leave the
// screen lifts the finger and grips again where the drag fits. When the level is over it lets go
// and, once the outcome has had time to show, asks the application to quit. It never calls game
// operations: it only reads the scene and moves a finger. Nor does it play on forever: a level
// that did not load, a runner that stands still, one that runs past a finish that ended nothing
// or a level that lasts far too long end the run too, with one line saying why.
//
// It is the input source while it lives; it feeds the finger at the start of each frame from
// what it decided in the frame before, as a person's hand lags their eyes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Component.h"
#include "game/bot/LanePlan.h"
#include "game/bot/RoadPlanner.h"
#include "game/bot/RoadScanner.h"
#include "game/core/GameState.h"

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

    [[nodiscard]] bool fingerDown() const noexcept { return down; }
    [[nodiscard]] const std::string& stopReason() const noexcept { return reason; } // empty while it plays

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Feed(InputQueue& queue, std::int64_t frame, float time) override;

private:
    void WaitForStart();
    void Steer();
    void AwaitOutcome(GameState outcome);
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
    float progressZ = 0.0f, progressTime = 0.0f;
    float startTime = 0.0f;
    bool hasStopped = false;
    std::string reason;
};

} // namespace sf::game
