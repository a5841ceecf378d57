/*
 * Adds up play time, reports milestones passed and drives the slow-motion ramp. Init must run
 * before the first check, since it loads the earlier runs' time and flags what they already
 * covered. The flags then keep CheckPlayTime, called on each pause, resume and quit, from
 * reporting twice.
 */
#include "game/core/TimeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/PlayTimeLedger.h"
#include "game/services/Attribution.h"
#include "game/services/Pelmora.h"

namespace sf::game {
namespace {

// The minutes each milestone stands for name its events: "8_min_pt_crossed", "pt_8" and "PT" 8.
constexpr std::array<int, TimeManager::kMilestones> kMinutes{8, 12, 20, 40};

// The physics keeps its pace in real time: a step of scale / 60 s of play time.
void SetSpeed(float scale) {
    Time::SetTimeScale(scale);
    // At scale 0.5 the step is 1/120 s of play time, which still makes 60 steps in a real second.
    Time::SetFixedStep(scale * Time::fixedDeltaTime);
}

} // namespace

void TimeManager::Init() {
    _previousPlayTime = PlayTimeLedger::Get().previousPlayTime;
    Log::Info("Previous Play Time: <color=orange><b>" + Extentions::FormatFloat(_previousPlayTime, "0") +
              "sn</b></color>");
    const float total = GetTotalPlayTime();
    // With 750 s from earlier runs, the 480 and 720 marks are flagged and 1200 is the next to
    // report.
    for (std::size_t i = 0; i < kMilestones; ++i)
        if (total > static_cast<float>(playTimeCheckPoints[i])) checkPointFlags[i] = 1;
}

float TimeManager::GetTotalPlayTime() const { return _previousPlayTime + Time::time(); }

void TimeManager::CheckPlayTime() {
    const float total = GetTotalPlayTime();
    for (std::size_t i = 0; i < kMilestones; ++i) {
        if (checkPointFlags[i] != 0 || total < static_cast<float>(playTimeCheckPoints[i])) continue;
        // The minutes share their index with the check points, 480 s being 8 minutes, so the two
        // arrays must change together.
        const std::string minutes = std::to_string(kMinutes[i]);
        Pelmora::Event(minutes + "_min_pt_crossed", GameManager::AnalyticsLevel());
        Attribution::TrackEvent("pt_" + minutes, "PT", minutes);
        checkPointFlags[i] = 1;
    }
}

void TimeManager::EnterSlowMotion(float newTimeScale, float turnBackTime, float delay) {
    // An earlier ramp has to go first, or two would set the time scale in turn.
    slowMotion.Kill();
    slowed = true;
    slowMotion = Tweens::Value(scene(), newTimeScale, 1.0f, turnBackTime, [](float scale) { SetSpeed(scale); })
                     .SetDelay(delay)
                     .SetUpdate(true)
                     .OnComplete([this] { slowed = false; });
}

void TimeManager::OnApplicationPause(bool /*paused*/) { CheckPlayTime(); }

// The ledger stores the total on the same notice.
void TimeManager::OnApplicationQuit() { CheckPlayTime(); }

void TimeManager::OnDestroy() {
    // The ramp's completion callback holds this object, so it must not outlive it.
    slowMotion.Kill();
    // Speed is reset only while a ramp is pending or running; otherwise the time scale is left as
    // it stands.
    if (slowed) SetSpeed(1.0f);
}

} // namespace sf::game
