#pragma once
// The player's total play time (the ledger's earlier runs plus this run's play clock), the four
// play-time milestones reported once each to analytics and attribution, and the slow-motion
// ramp of the time scale. Milestones are looked at only when the application pauses, resumes
// or quits, never in the middle of play.

#include <array>

#include "engine/scene/MonoSingleton.h"
#include "engine/tween/Tween.h"
#include "game/services/IPlayTime.h"

namespace sf::game {

class TimeManager : public MonoSingleton<TimeManager>, public IPlayTime {
public:
    static constexpr std::size_t kMilestones = 4;

    float _previousPlayTime = 0.0f; // seconds of the earlier runs
    std::array<int, kMilestones> playTimeCheckPoints{480, 720, 1200, 2400}; // seconds
    std::array<int, kMilestones> checkPointFlags{}; // 1 once counted as reported; not stored

    // From the game manager's initialisation: milestones already passed are not reported again.
    void Init();
    [[nodiscard]] float GetTotalPlayTime() const override;
    // After `delay`, the time scale climbs from `newTimeScale` back to 1 over `turnBackTime`
    // seconds of real time, so even a stopped clock comes back; the physics step follows it.
    void EnterSlowMotion(float newTimeScale, float turnBackTime, float delay);
    void CheckPlayTime();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    Tween slowMotion;
    bool slowed = false; // the ramp runs: a scene that goes mid-ramp must not leave the game slow
};

} // namespace sf::game
