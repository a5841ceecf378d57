#pragma once
// Connects the ad mediation's impression notices to the app analytics: each impression with a
// revenue becomes "ad_impression" and "custom_ad_impression". Lives for the whole run; a copy
// that a later scene brings removes itself.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

struct ImpressionData;

class AppAnalyticsManager : public Component {
public:
    static constexpr const char* kAdPlatform = "QM Mediation";

    [[nodiscard]] static AppAnalyticsManager* Instance() { return instance.Get(); }

    void OnImpressionTrackedEvent(const ImpressionData& impression);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<AppAnalyticsManager> instance;
    EventToken impressionSubscription;
};

} // namespace sf::game
