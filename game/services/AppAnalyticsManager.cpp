/*
 * Writes each ad impression that carries a revenue to the app analytics twice, under two event
 * names with the same parameters. Awake claims the shared instance, switches collection on and
 * subscribes; OnDestroy undoes the claim and the subscription, but only for the component that
 * holds the instance.
 */
#include "game/services/AppAnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AppAnalytics.h"
#include "game/services/QMAdvertisementManager.h"

namespace sf::game {

void AppAnalyticsManager::Awake() {
    // A duplicate must leave before it subscribes, or each impression would be logged once per
    // copy.
    if (AppAnalyticsManager* existing = instance.Get(); existing && existing != this) {
        gameObject().SetActive(false);
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    if (!transform().parent()) SceneManager::DontDestroyOnLoad(gameObject());
    // The callback runs inside this call, so collection is already on when the subscription below
    // is made.
    AppAnalytics::CheckAndFixDependenciesAsync([](const std::string& status) {
        AppAnalytics::SetAnalyticsCollectionEnabled(true);
        if (status != "available") Log::Error("Could not resolve all app analytics dependencies: " + status);
    });
    impressionSubscription = QMAdvertisementManager::Instance().impressionDataReadyEvent.Subscribe(
        [this](const ImpressionData& impression) { OnImpressionTrackedEvent(impression); });
}

void AppAnalyticsManager::OnDestroy() {
    if (instance.Get() != this) return;
    // The subscribed lambda holds `this`, so it must not outlive the component.
    QMAdvertisementManager::Instance().impressionDataReadyEvent.Unsubscribe(impressionSubscription);
    instance = nullptr;
}

void AppAnalyticsManager::OnImpressionTrackedEvent(const ImpressionData& impression) {
    // This tests for presence, not amount: a revenue of 0 would still be logged.
    if (!impression.revenue) return;
    const Params params = Params::New()
                              .Set("ad_platform", kAdPlatform)
                              .Set("ad_source", impression.adNetwork)
                              .Set("ad_unit_name", impression.instanceName)
                              .Set("ad_format", impression.adUnit)
                              .Set("value", *impression.revenue)
                              .Set("currency", "USD");
    AppAnalytics::LogEvent("ad_impression", params);
    AppAnalytics::LogEvent("custom_ad_impression", params);
}

} // namespace sf::game
