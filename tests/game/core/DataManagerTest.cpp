/*
 * Checks how the sound and vibration switches map to stored integers: a missing value reads as on,
 * and a write stores 1 or 0 under a key for each switch.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/core/DataManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

struct StoredSwitch {
    std::optional<int> stored; // nothing: a fresh install
    bool on;
};

class DataManagerTest : public GameTest, public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(DataManagerTest, OnlyAStoredOneOrNothingCountsAsOn) {
    // With no value nothing is written, so the getters meet a missing key.
    if (GetParam().stored) {
        Prefs::SetInt("Audio", *GetParam().stored);
        Prefs::SetInt("Vibration", *GetParam().stored);
    }
    EXPECT_EQ(DataManager::GetAudio(), GetParam().on);
    EXPECT_EQ(DataManager::GetVibration(), GetParam().on);
}

// The values 2 and -1 show that on means equal to 1, not merely non-zero.
INSTANTIATE_TEST_SUITE_P(Values, DataManagerTest,
                         ::testing::Values(StoredSwitch{std::nullopt, true}, StoredSwitch{1, true},
                                           StoredSwitch{0, false}, StoredSwitch{2, false}, StoredSwitch{-1, false}));

TEST_F(GameTest, DataManagerStoresEachSwitchOnItsOwnKey) {
    DataManager::SetAudio(false);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("Audio", -1), 0);
    EXPECT_TRUE(DataManager::GetVibration());
    DataManager::SetVibration(false);
    DataManager::SetAudio(true);
    EXPECT_EQ(Prefs::GetInt("Audio", -1), 1);
    EXPECT_EQ(Prefs::GetInt("Vibration", -1), 0);
    EXPECT_TRUE(DataManager::GetAudio());
    EXPECT_FALSE(DataManager::GetVibration());
}

} // namespace
} // namespace sf::game::test
