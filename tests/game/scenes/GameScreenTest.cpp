// The shipped first level as the player sees it before the first touch, drawn offscreen: the road,
// the runner and the gun stand where the camera puts them. Each is judged by hiding it: the
// pixels at its projected place must change, so it is drawn there and nothing covers it.

#include <gtest/gtest.h>

#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "tests/game/scenes/ShippedScreenFixture.h"

namespace sf::game::test {
namespace {

using GameScreenTest = ShippedScreenTest;

TEST_F(GameScreenTest, TheRoadTheRunnerAndTheGunAreDrawnWhereTheCameraProjectsThem) {
    ASSERT_TRUE(StartGame());
    Step(30);
    ASSERT_NE(Camera::main(), nullptr);
    LinearCharacterController* runner = LinearCharacterController::Instance();
    const Gun* gun = GunManager::CurrentGun();
    const Level* level = LevelManager::Instance()->GetCurrentLevelComponent();
    ASSERT_TRUE(runner && runner->playerModel.Get() && gun && level);
    GameObject& model = runner->playerModel->gameObject();
    GameObject* roads = Descendant(const_cast<Level*>(level)->transform(), "Road Parts");
    ASSERT_NE(roads, nullptr);
    // The road a few units ahead of the runner, in the lane beside it.
    const Vec3 ahead = runner->player->position() + Vec3(-1.5f, 0.0f, 8.0f);

    struct Subject {
        const char* what;
        GameObject& shown;
        Vec3 place;
    };
    const Subject subjects[] = {
        {"runner", model, DrawnCentre(model)},
        // Its grip: the aim beam stretches what it draws far down the road.
        {"gun", gun->gameObject(), gun->transform().position()},
        {"road", *roads, Vec3(ahead.x, 0.0f, ahead.z)},
    };
    const Image full = DrawSceneOnly();
    for (const Subject& s : subjects) ExpectInSight(s.what, s.shown, s.place, full);
}

} // namespace
} // namespace sf::game::test
