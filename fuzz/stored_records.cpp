// Arbitrary bytes as the two small records kept in stored preferences, the bonus-level states
// and the creative-mode camera: parsing must never crash, and what parses writes back to text
// that parses to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/BonusLevelSelectorData.h"
#include "game/core/CameraData.h"

namespace {

template <typename Record> void RoundTrip(std::string_view text) {
    Record record;
    if (!sf::Json::Parse(text, record, "fuzz")) return;
    const std::string once = sf::Json::Serialise(record);
    Record again;
    if (!sf::Json::Parse(once, again, "round trip") || sf::Json::Serialise(again) != once) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<sf::game::BonusLevelSelectorData>(text);
    RoundTrip<sf::game::CameraData>(text);
    return 0;
}
