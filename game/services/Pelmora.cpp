/*
 * Turns each analytics call into a record and passes it through Send, the one place that checks
 * for a sink and stamps the time. The sink is process-wide, so replacing it affects every call
 * that follows.
 */
#include "game/services/Pelmora.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/PelmoraSettings.h"

namespace sf::game {
namespace {

std::shared_ptr<ServiceSink>& Sink() {
    static std::shared_ptr<ServiceSink> sink;
    return sink;
}

} // namespace

void Pelmora::SetSink(std::shared_ptr<ServiceSink> sink) { Sink() = std::move(sink); }
ServiceSink* Pelmora::sink() noexcept { return Sink().get(); }

// Takes the record by value because it fills in the play time: the 0 that callers put last is
// overwritten here.
void Pelmora::Send(ServiceRecord record) {
    if (!Sink()) return;
    record.playTime = Time::time();
    Sink()->Write(record);
}

bool Pelmora::Initialize(const PelmoraSettings& settings) {
    if (!settings.isComplete())
        Log::Error("the analytics account (settings pelmora_game_id and pelmora_game_secret) is incomplete");
    // Sent even when the settings are incomplete; a missing id then appears as an empty game_id.
    Send({"initialize", "", 0, Params::New().Set("game_id", settings.GameID), 0});
    return settings.isComplete();
}

void Pelmora::Event(const std::string& name, int level, const Params& params) {
    Send({"event", name, level, params, 0});
}

void Pelmora::LevelStarted(int level) { Send({"level_started", "", level, Params::New(), 0}); }
void Pelmora::LevelFailed(int level) { Send({"level_failed", "", level, Params::New(), 0}); }
void Pelmora::LevelCompleted(int level, const Params& params) { Send({"level_completed", "", level, params, 0}); }

void Pelmora::Transaction(const std::string& type, int level, std::int64_t amount, std::int64_t finalAmount,
                          const std::string& source) {
    Params params = Params::New().Set("type", type).Set("amount", amount).Set("final_amount", finalAmount).Set("source", source);
    Send({"transaction", "", level, std::move(params), 0});
}

} // namespace sf::game
