#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/templates/StickmanFigure.h"
#include "game/weapons/WeaponTable.h"

namespace sf::game::test {
namespace {

bool KnownBone(const std::string& name) {
    return std::find(StickmanFigure::kBones.begin(), StickmanFigure::kBones.end(), name) !=
           StickmanFigure::kBones.end();
}

TEST(WeaponTableTest, ShippedWeaponsHaveSlotsPosedWithRealBones) {
    const WeaponTable table = WeaponTable::Load(std::string(SF_SOURCE_DIR) + "/content");
    ASSERT_FALSE(table.weapons.empty());
    EXPECT_EQ(table.weapons.front().name, "Pistol");
    for (const WeaponDef& weapon : table.weapons) {
        EXPECT_GT(weapon.range, 0.0f) << weapon.name;
        EXPECT_GT(weapon.fireInterval, 0.0f) << weapon.name;
        EXPECT_GE(weapon.slots.size(), 2u) << weapon.name;
        for (const WeaponSlotDef& slot : weapon.slots)
            for (const BoneRotation& bone : slot.pose.bones) EXPECT_TRUE(KnownBone(bone.bone)) << bone.bone;
    }
}

struct BadTable {
    const char* name;
    const char* text;
};

class WeaponTableFallbackTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(WeaponTableFallbackTest, UnusableFileGivesTheBuiltInPistol) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("sf_weapons_" + std::string(GetParam().name));
    std::filesystem::create_directories(folder);
    if (GetParam().text) std::ofstream(folder / "weapons.json") << GetParam().text;
    const WeaponTable table = WeaponTable::Load(folder.string());
    ASSERT_EQ(table.weapons.size(), 1u);
    EXPECT_EQ(table.weapons.front().slots.size(), WeaponTable::BuiltInPistol().slots.size());
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Files, WeaponTableFallbackTest,
                         ::testing::Values(BadTable{"missing", nullptr}, BadTable{"syntax", "{\"weapons\": ["},
                                           BadTable{"empty", "{\"weapons\": []}"},
                                           BadTable{"noslots", "{\"weapons\": [{\"name\": \"A\", \"slots\": []}]}"},
                                           BadTable{"norange", "{\"weapons\": [{\"range\": 0, \"slots\": [{}]}]}"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::game::test
