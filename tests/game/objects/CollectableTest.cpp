/*
 * Touches ten pickups at once and follows them in time: the pickup shrinks away, its object goes,
 * and later its coin reaches the temporary counter. The permanent savings must stay untouched
 * throughout.
 */
#include "game/objects/Collectable.h"

#include "engine/physics/Collider.h"
#include "tests/game/objects/LevelObjectsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

using CollectableTest = LevelObjectsTest;

TEST_F(CollectableTest, TenPickupsAddTenEachOnlyAsItsCoinReachesTheCounter) {
    LevelData data;
    for (int i = 0; i < 10; ++i)
        data.moneyDatas.push_back({{kAside, 0.5f, 5.0f + static_cast<float>(i)}, Vec3(0.0f)});
    Build(data);
    std::vector<Collectable*> pickups = scene().FindAll<Collectable>();
    ASSERT_EQ(pickups.size(), 10u);
    // Handles can still be resolved after the pickups are destroyed; the raw pointers may be used
    // only up to the check at 0.15 s.
    std::vector<Handle> handles;
    for (Collectable* c : pickups)
        handles.push_back(c->gameObject().handle());
    for (Collectable* c : pickups) {
        c->Interract(player->transform());
        EXPECT_FALSE(c->GetComponent<Collider>()->enabled()) << "a pickup acts once";
    }
    RunFor(0.15f);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 0) << "the coins are still in the air";
    for (Collectable* c : pickups)
        EXPECT_NEAR(glm::length(c->transform().localScale()), 0.0f, 1e-4f);
    // Now 0.35 s after the touch, just past the 0.31 s at which the objects go.
    RunFor(0.2f);
    for (Handle h : handles)
        EXPECT_EQ(Object::Resolve(h), nullptr) << "gone 0.31 s after the touch";
    // At 0.95 s in all the coins have arrived, and ten pickups have added 10.
    RunFor(0.6f);
    EXPECT_EQ(currency->GetTemporaryCurrencyCount(), 10);
    EXPECT_EQ(currency->GetCurrencyCount(), 0) << "level money is saved only when the level is won";
}

} // namespace
} // namespace sf::game::test
