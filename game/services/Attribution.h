#pragma once
// The attribution service client: milestone events, each identified by the event token that
// the account assigns to it (configuration key "attribution_token_<milestone>"), with one
// callback parameter. A milestone without a configured token is still recorded, by name.

#include <memory>
#include <string>

#include "game/services/ServiceSink.h"

namespace sf::game {

class Attribution {
public:
    // `milestone` names the configured token, for example "level_10" or "rw_3".
    static void TrackEvent(const std::string& milestone, const std::string& parameter, const std::string& value);

    static void SetSink(std::shared_ptr<ServiceSink> sink);
    [[nodiscard]] static ServiceSink* sink() noexcept;
};

} // namespace sf::game
