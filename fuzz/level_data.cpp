// Arbitrary bytes as a level file: parsing must never crash, and whatever parses must write back
// to text that parses to the same level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sf::game::LevelData level;
    if (!sf::game::LevelData::Parse(text, level, "fuzz")) return 0;
    const std::string once = level.Serialise();
    sf::game::LevelData again;
    if (!sf::game::LevelData::Parse(once, again, "round trip") || again.Serialise() != once) std::abort();
    return 0;
}
