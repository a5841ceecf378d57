// Arbitrary bytes as a weapons file: reading must never crash nor run away with the memory, and
// a table it accepts keeps the ladder's promises (a slot on every weapon, each climb landing on
// the next weapon, every skin the size of its weapon).
#include "game/weapons/WeaponTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sf::game::WeaponTable table;
    if (!sf::game::WeaponTable::Parse(text, "fuzz", table).empty()) return 0;
    if (table.weapons.empty() || table.skins.size() > table.weapons.size()) std::abort();
    for (std::size_t i = 0; i < table.weapons.size(); ++i) {
        if (table.weapons[i].slots.empty()) std::abort();
        if (i > 0 && table.weapons[i].slots.size() < table.weapons[i - 1].slots.size() + 2) std::abort();
        if (i < table.skins.size() && table.skins[i].slots.size() != table.weapons[i].slots.size())
            std::abort();
    }
    return 0;
}
