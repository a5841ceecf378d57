#pragma once
// The play time of earlier runs, read once per process from stored "PreviousPlayTime", and the
// store of the new total whenever the application pauses or quits (a signal and a closed window
// quit too). It lives across scene loads, so a total stored at a pause is not counted again by
// the next scene, and it answers in every scene, the shop included.

#include "engine/scene/Component.h"
#include "game/services/IPlayTime.h"

namespace sf::game {

class PlayTimeLedger : public Component, public IPlayTime {
public:
    static constexpr float kMostSeconds = 1.0e9f; // a stored total beyond ~31 years is not believed

    float previousPlayTime = 0.0f; // seconds of the runs before this one

    // The process's ledger, made in the persistent scene on first use.
    static PlayTimeLedger& Get();

    [[nodiscard]] float GetTotalPlayTime() const override;
    void Store() const;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace sf::game
