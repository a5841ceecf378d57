#pragma once
// The app analytics service client, used for ad revenue only. Every logged event becomes one
// record in the sink (a JSON-lines file on desktop, a list in tests) while collection is on.

#include <functional>
#include <memory>
#include <string>

#include "game/services/Params.h"
#include "game/services/ServiceSink.h"

namespace sf::game {

class AppAnalytics {
public:
    // Calls `done` with "available" when the client can record, else with what is missing.
    static void CheckAndFixDependenciesAsync(const std::function<void(const std::string& status)>& done);
    static void SetAnalyticsCollectionEnabled(bool enabled) noexcept;
    [[nodiscard]] static bool isCollectionEnabled() noexcept;
    static void LogEvent(const std::string& name, const Params& params);

    static void SetSink(std::shared_ptr<ServiceSink> sink); // also turns collection off
    [[nodiscard]] static ServiceSink* sink() noexcept;
};

} // namespace sf::game
