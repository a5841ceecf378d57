#pragma once
// The nine offer kinds, stored and sent as their integer values.

#include <string_view>

namespace sf::game {

enum class PopUpType : int {
    WeaponSkin = 0,
    BonusLevel = 1,
    LuckySpin = 2,
    Laser = 3,
    StartGun = 4,
    MultiplyBy2 = 5,
    MultiplyBy4 = 6,
    DamageRangeBundle = 7,
    MoneyStart = 8,
};

// The kind's name as written above; "Unknown" for a value outside them.
[[nodiscard]] constexpr std::string_view ToString(PopUpType type) {
    switch (type) {
    case PopUpType::WeaponSkin: return "WeaponSkin";
    case PopUpType::BonusLevel: return "BonusLevel";
    case PopUpType::LuckySpin: return "LuckySpin";
    case PopUpType::Laser: return "Laser";
    case PopUpType::StartGun: return "StartGun";
    case PopUpType::MultiplyBy2: return "MultiplyBy2";
    case PopUpType::MultiplyBy4: return "MultiplyBy4";
    case PopUpType::DamageRangeBundle: return "DamageRangeBundle";
    case PopUpType::MoneyStart: return "MoneyStart";
    }
    return "Unknown";
}

} // namespace sf::game
