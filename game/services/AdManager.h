#pragma once
// The game's single front for rewarded videos. Lives from the first scene to the end of the
// process; a second one appearing in a later scene removes itself. Counts finished videos
// across runs and reports the milestones.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/services/QMAdvertisementManager.h"

namespace sf::game {

class AdManager : public Component {
public:
    using Action = std::function<void()>;

    [[nodiscard]] static AdManager* Instance() { return instance.Get(); }

    // Plays a video when one is available and remembers both callbacks; otherwise nothing runs.
    void ShowRewarded(Action success, Action failure);
    void RewardedAdResultCallback(QMRewardedAdResult result);
    void RegisterWatchedRewardedAd();
    void HandleOnRewardedAdWatched(int totalWatchedRewardedAds);

    Action currentSuccessAction;
    Action currentFailAction;
    // The analytics level number sent with the milestones; the game hands in its own reader.
    std::function<int()> analyticsLevel = [] { return 0; };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Ref<AdManager> instance;
    EventToken resultSubscription;
};

} // namespace sf::game
