#pragma once
// The publisher's analytics, as the game calls it. Every call becomes one record in the sink
// (a JSON-lines file on desktop, a list in tests); without a sink calls are dropped.

#include <cstdint>
#include <memory>
#include <string>

#include "game/services/Params.h"
#include "game/services/ServiceSink.h"

namespace sf::game {

class PelmoraSettings;

class Pelmora {
public:
    // Once at start: names the game to the service (its id only). Incomplete settings are logged
    // by key, and false returned; records are still kept.
    static bool Initialize(const PelmoraSettings& settings);
    static void Event(const std::string& name, int level, const Params& params = Params::New());
    static void LevelStarted(int level);
    static void LevelFailed(int level);
    static void LevelCompleted(int level, const Params& params = Params::New());
    // Money flows: amount positive when gained, negative when spent; finalAmount the balance after.
    static void Transaction(const std::string& type, int level, std::int64_t amount, std::int64_t finalAmount,
                            const std::string& source);

    static void SetSink(std::shared_ptr<ServiceSink> sink);
    [[nodiscard]] static ServiceSink* sink() noexcept;

private:
    static void Send(ServiceRecord record);
};

} // namespace sf::game
