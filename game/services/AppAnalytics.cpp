/*
 * Holds one process-wide pair of sink and collection flag and turns each logged event into an
 * "app_event" record. An event is dropped unless a sink is set and collection has been switched on
 * since, so the order is SetSink, SetAnalyticsCollectionEnabled, then LogEvent.
 */
#include "game/services/AppAnalytics.h"

#include "engine/core/Time.h"

namespace sf::game {
namespace {

struct Client {
    std::shared_ptr<ServiceSink> sink;
    bool collecting = false;
};

// The client is built on first use, so it exists whichever static code calls first.
Client& State() {
    static Client client;
    return client;
}

} // namespace

void AppAnalytics::SetSink(std::shared_ptr<ServiceSink> sink) {
    State().sink = std::move(sink);
    State().collecting = false;
}

ServiceSink* AppAnalytics::sink() noexcept { return State().sink.get(); }

void AppAnalytics::CheckAndFixDependenciesAsync(const std::function<void(const std::string& status)>& done) {
    // Nothing to fetch on desktop: the answer is ready at once.
    done(State().sink ? "available" : "unavailable: no app analytics file");
}

void AppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) noexcept { State().collecting = enabled; }
bool AppAnalytics::isCollectionEnabled() noexcept { return State().collecting; }

void AppAnalytics::LogEvent(const std::string& name, const Params& params) {
    Client& client = State();
    if (!client.sink || !client.collecting) return;
    client.sink->Write({"app_event", name, 0, params, Time::time()});
}

} // namespace sf::game
