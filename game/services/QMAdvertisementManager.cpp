/*
 * Simulates loading and showing videos as a small state machine. After init, Pump counts a load
 * down and rolls against the fill rate, which makes a video available or starts another load.
 * Showing a video queues its impression; Finish queues its result and starts the next load. Both
 * events are raised only in Pump, not inside showRewardedVideo or Finish.
 */
#include "game/services/QMAdvertisementManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace sf::game {
namespace {

bool IsAppKey(const std::string& key) {
    // The unsigned char parameter matters: isxdigit is undefined for negative char values.
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

} // namespace

QMAdvertisementManager& QMAdvertisementManager::Instance() {
    static QMAdvertisementManager instance;
    return instance;
}

void QMAdvertisementManager::Configure(const AdNetworkSettings& settings) {
    network = settings;
    network.fillRate = std::clamp(network.fillRate, 0.0f, 1.0f);
    network.impressionRevenue = std::clamp(network.impressionRevenue, 0.0, 100.0);
    // Reseeding makes the sequence of fills repeat for the same seed.
    dice.seed(network.seed);
}

void QMAdvertisementManager::init(const std::string& appKey) {
    if (!IsAppKey(appKey)) {
        // The key itself is account data: name the setting, never the value.
        Log::Error("the ad app key (setting ad_app_key) is missing or not nine hexadecimal digits; rewarded videos are off");
        return;
    }
    initialised = true;
    StartLoad();
}

void QMAdvertisementManager::StartLoad() {
    loading = true;
    loaded = false;
    loadRemaining = network.loadSeconds;
}

void QMAdvertisementManager::showRewardedVideo() {
    if (!isRewardedVideoAvailable()) {
        // Still exactly one answer for this call.
        pending.push_back(QMRewardedAdResult::Failed);
        return;
    }
    // Must be set before Play, since a player may answer at once and Finish ignores results while
    // `playing` is false.
    playing = true;
    loaded = false;
    impressions.push_back({"Simulated Network", "Default", "Rewarded Video",
                           network.impressionRevenue > 0.0 ? std::optional(network.impressionRevenue) : std::nullopt});
    if (videoPlayer) videoPlayer->Play(network.videoSeconds);
    else Finish(QMRewardedAdResult::Finished);
}

void QMAdvertisementManager::Finish(QMRewardedAdResult result) {
    if (!playing) return; // a player answering twice is ignored
    playing = false;
    pending.push_back(result);
    StartLoad();
}

void QMAdvertisementManager::Pump(float unscaledDeltaTime) {
    if (loading) {
        loadRemaining -= unscaledDeltaTime;
        if (loadRemaining <= 0.0f) {
            loading = false;
            std::uniform_real_distribution<float> roll(0.0f, 1.0f);
            // The comparison is strict, so a fill rate of 0 never brings a video; 0.25 brings one
            // in about a quarter of the loads.
            loaded = roll(dice) < network.fillRate;
            if (!loaded) StartLoad(); // no fill: try again
        }
    }
    // Impressions go out before results, so listeners hear of a video's revenue before its outcome
    // when both are queued.
    while (!impressions.empty()) {
        const ImpressionData impression = impressions.front();
        impressions.pop_front();
        impressionDataReadyEvent.Raise(impression);
    }
    while (!pending.empty()) {
        const QMRewardedAdResult result = pending.front();
        // Removed before Raise, because a listener may show another video and add to this queue;
        // the loop then delivers that entry too.
        pending.pop_front();
        rewardedAdResultCallback.Raise(result);
    }
}

void QMAdvertisementManager::Reset() {
    rewardedAdResultCallback.Clear();
    impressionDataReadyEvent.Clear();
    pending.clear();
    impressions.clear();
    videoPlayer = nullptr;
    initialised = loading = loaded = playing = false;
    loadRemaining = 0.0f;
    network = AdNetworkSettings{};
    dice.seed(network.seed);
}

} // namespace sf::game
