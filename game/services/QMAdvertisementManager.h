#pragma once
// The ad mediation SDK, simulated on desktop: videos "load" for a while and are available at a
// configurable fill rate; a shown video reports an impression with its revenue, is played by a
// video player (the full-screen overlay in the game, an instant one headless) and reports exactly
// one result. Impressions and results are queued and handed out on the main thread by Pump,
// once a frame.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Event.h"

namespace sf::game {

enum class QMRewardedAdResult : int { Failed = 0, Skipped = 1, Finished = 2 };

// Plays one video and calls `Finish` on the manager with its outcome, later or at once.
class RewardedVideoPlayer {
public:
    virtual ~RewardedVideoPlayer() = default;
    virtual void Play(float seconds) = 0;
};

// One shown ad as the mediation reports it to the app analytics.
struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::optional<double> revenue; // US dollars; none when the network does not say
};

struct AdNetworkSettings {
    float fillRate = 1.0f;       // chance that a load brings a video, 0..1
    float loadSeconds = 1.0f;    // real seconds a load takes
    float videoSeconds = 5.0f;   // length of a video
    std::uint64_t seed = 1;      // the simulated network's own dice, apart from the game's
    double impressionRevenue = 0.01; // US dollars a shown video earns, 0..100; 0: none reported
};

class QMAdvertisementManager {
public:
    [[nodiscard]] static QMAdvertisementManager& Instance();

    // Once at start; the app key is nine hexadecimal digits. A bad key leaves ads unavailable.
    void init(const std::string& appKey);
    [[nodiscard]] bool isRewardedVideoAvailable() const noexcept { return initialised && loaded && !playing; }
    void showRewardedVideo();
    Event<QMRewardedAdResult> rewardedAdResultCallback;
    Event<const ImpressionData&> impressionDataReadyEvent; // once per shown video, from Pump

    // The player calls this once per video it was asked to play.
    void Finish(QMRewardedAdResult result);
    // Main thread, once a frame: advances loading and delivers queued results.
    void Pump(float unscaledDeltaTime);

    void Configure(const AdNetworkSettings& settings);
    [[nodiscard]] const AdNetworkSettings& settings() const noexcept { return network; }
    void SetPlayer(RewardedVideoPlayer* player) noexcept { videoPlayer = player; }
    [[nodiscard]] bool isPlaying() const noexcept { return playing; }
    // Back to a fresh, uninitialised SDK (tests).
    void Reset();

private:
    QMAdvertisementManager() = default;
    void StartLoad();

    AdNetworkSettings network;
    std::mt19937_64 dice{1};
    RewardedVideoPlayer* videoPlayer = nullptr;
    std::deque<QMRewardedAdResult> pending;
    std::deque<ImpressionData> impressions;
    float loadRemaining = 0.0f;
    bool initialised = false;
    bool loading = false;
    bool loaded = false;
    bool playing = false;
};

} // namespace sf::game
