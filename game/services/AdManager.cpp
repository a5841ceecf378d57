/*
 * Runs rewarded videos through one manager that survives scene changes. Awake configures and
 * starts the ad SDK and subscribes to its results, and Update drives it every frame. ShowRewarded
 * stores the caller's two actions, and the result callback later runs the one that fits. A
 * finished video also raises a stored count, which is reported each time and once more at certain
 * milestones.
 */
#include "game/services/AdManager.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/services/Attribution.h"
#include "game/services/IPlayTime.h"
#include "game/services/Pelmora.h"
#include "game/services/ServiceSettings.h"

namespace sf::game {
namespace {

// Total play time of every run so far, seconds. A scene without a time manager (the shop, tests)
// knows this run's play clock only.
double TotalPlayTime() {
    const IPlayTime* playTime = IPlayTime::Find();
    return static_cast<double>(playTime ? playTime->GetTotalPlayTime() : Time::time());
}

// The simulated network's fill rate and video length may come with the settings.
void ConfigureNetwork(QMAdvertisementManager& sdk) {
    // Starts from the SDK's current settings, so a key that is absent leaves its value unchanged.
    AdNetworkSettings network = sdk.settings();
    const ServiceSettings& settings = ServiceSettings::Get();
    auto number = [&settings](const char* key, float fallback) {
        const std::optional<std::string> text = settings.Find(key);
        if (!text) return fallback;
        char* end = nullptr;
        const float value = std::strtof(text->c_str(), &end);
        // strtof leaves end at the start when it finds no number: "abc" keeps the fallback, while
        // "0.5x" gives 0.5.
        return end != text->c_str() ? value : fallback;
    };
    network.fillRate = number("ad_fill_rate", network.fillRate);
    network.videoSeconds = number("ad_video_seconds", network.videoSeconds);
    sdk.Configure(network);
}

} // namespace

void AdManager::Awake() {
    // A copy from a later scene leaves before it touches the SDK, so there is one subscription and
    // one reward per video.
    if (AdManager* existing = instance.Get(); existing && existing != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    QMAdvertisementManager& sdk = QMAdvertisementManager::Instance();
    ConfigureNetwork(sdk);
    sdk.init(ServiceSettings::Get().Find("ad_app_key").value_or(""));
    // The handler captures this, so OnDestroy has to unsubscribe before the object goes away.
    resultSubscription = sdk.rewardedAdResultCallback.Subscribe([this](QMRewardedAdResult r) { RewardedAdResultCallback(r); });
    if (!transform().parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    // A copy being destroyed must not clear the instance or the subscription of the manager still
    // in use.
    if (instance.Get() != this) return;
    QMAdvertisementManager::Instance().rewardedAdResultCallback.Unsubscribe(resultSubscription);
    instance = nullptr;
}

// Unscaled time lets a video run on while the game's time scale is zero.
void AdManager::Update() { QMAdvertisementManager::Instance().Pump(Time::unscaledDeltaTime()); }

void AdManager::ShowRewarded(Action success, Action failure) {
    QMAdvertisementManager& sdk = QMAdvertisementManager::Instance();
    // With no video available neither action is called.
    if (!sdk.isRewardedVideoAvailable()) return;
    // Stored before the video is shown, so a result that arrives during the call already finds
    // them.
    currentSuccessAction = std::move(success);
    currentFailAction = std::move(failure);
    sdk.showRewardedVideo();
}

void AdManager::RewardedAdResultCallback(QMRewardedAdResult result) {
    if (result != QMRewardedAdResult::Finished) {
        if (currentFailAction) currentFailAction();
        return;
    }
    if (currentSuccessAction) currentSuccessAction();
    RegisterWatchedRewardedAd();
}

void AdManager::RegisterWatchedRewardedAd() {
    // The upper limit is one below the largest int, so adding 1 cannot overflow.
    const int count = Prefs::GetIntInRange("WatchedRewardedAds", 0, 0, std::numeric_limits<int>::max() - 1) + 1;
    Prefs::SetInt("WatchedRewardedAds", count);
    Pelmora::Event("rw_watched", analyticsLevel(),
                   Params::New().Set("time", TotalPlayTime()).Set("total_rw_count", count));
    HandleOnRewardedAdWatched(count);
}

void AdManager::HandleOnRewardedAdWatched(int totalWatchedRewardedAds) {
    static constexpr std::array<int, 5> milestones{3, 4, 8, 15, 20};
    for (int milestone : milestones) {
        // Compared for equality, as the count grows by one per video: the 8th sends "8_rw_watched"
        // and "rw_8", the 9th sends neither.
        if (totalWatchedRewardedAds != milestone) continue;
        const std::string count = std::to_string(milestone);
        Pelmora::Event(count + "_rw_watched", analyticsLevel(), Params::New().Set("time", TotalPlayTime()));
        Attribution::TrackEvent("rw_" + count, "RW", count);
    }
}

} // namespace sf::game
