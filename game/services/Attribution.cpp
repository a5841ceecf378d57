/*
 * Turns a milestone into one record whose name is the configured token, looked up again on each
 * call. Without a sink the call returns before the lookup, so it logs no warning either.
 */
#include "game/services/Attribution.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/ServiceSettings.h"

namespace sf::game {
namespace {

std::shared_ptr<ServiceSink>& Sink() {
    static std::shared_ptr<ServiceSink> sink;
    return sink;
}

} // namespace

void Attribution::SetSink(std::shared_ptr<ServiceSink> sink) { Sink() = std::move(sink); }
ServiceSink* Attribution::sink() noexcept { return Sink().get(); }

void Attribution::TrackEvent(const std::string& milestone, const std::string& parameter, const std::string& value) {
    if (!Sink()) return;
    // Milestone "rw_3" looks up "attribution_token_rw_3".
    const std::string key = "attribution_token_" + milestone;
    const std::optional<std::string> token = ServiceSettings::Get().Find(key);
    if (!token) Log::Warning("no " + key + " configured; the milestone is recorded without its token");
    // Without a token the record's name is empty, and the milestone parameter identifies it.
    ServiceRecord record{"attribution", token.value_or(""), 0,
                         Params::New().Set("milestone", milestone).Set(parameter, value), Time::time()};
    Sink()->Write(record);
}

} // namespace sf::game
