// The shipped first level as the player sees it before the first touch, drawn offscreen: the road,
// the runner and the gun stand where the camera puts them. Each is judged by hiding it: the
// pixels at its projected place must change, so it is drawn there and nothing covers it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "tests/game/OffscreenScreenTest.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

class GameScreenTest : public OffscreenScreenTest<ShippedGameTest, 270, 480> {
protected:
    static constexpr int kPatch = 4;        // pixels each side of a projected place
    static constexpr int kChanged = 60;     // summed channel difference that counts as a change
    static constexpr int kFewestChanged = 4; // of the patch's 81 pixels

    // The centre of everything `o` draws.
    static Vec3 DrawnCentre(const GameObject& o) {
        Bounds all{};
        bool first = true;
        for (const Renderer* r : o.GetComponentsInChildren<Renderer>()) {
            if (first) {
                all = r->worldBounds();
            } else {
                all.Encapsulate(r->worldBounds());
            }
            first = false;
        }
        EXPECT_FALSE(first) << o.name() << " draws nothing";
        return all.center();
    }
    static GameObject* Descendant(Transform& t, std::string_view name) {
        if (t.gameObject().name() == name) return &t.gameObject();
        for (size_t i = 0; i < t.childCount(); ++i)
            if (GameObject* found = Descendant(t.GetChild(i), name)) return found;
        return nullptr;
    }
    // Pixels around `x`, `y` (from the top left) that differ between the two pictures.
    static int ChangedAround(const Image& a, const Image& b, int x, int y) {
        int changed = 0;
        for (int dy = -kPatch; dy <= kPatch; ++dy)
            for (int dx = -kPatch; dx <= kPatch; ++dx) {
                const std::uint8_t* p = a.At(x + dx, y + dy);
                const std::uint8_t* q = b.At(x + dx, y + dy);
                const int difference = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
                changed += difference >= kChanged ? 1 : 0;
            }
        return changed;
    }
};

TEST_F(GameScreenTest, TheRoadTheRunnerAndTheGunAreDrawnWhereTheCameraProjectsThem) {
    ASSERT_TRUE(StartGame());
    Step(30);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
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
    for (const Subject& s : subjects) {
        const Vec3 screen = camera->WorldToScreenPoint(s.place);
        const int x = static_cast<int>(screen.x), y = kHeight - 1 - static_cast<int>(screen.y);
        ASSERT_GT(screen.z, 0.0f) << s.what << " behind the camera";
        ASSERT_TRUE(x >= kPatch && x < kWidth - kPatch && y >= kPatch && y < kHeight - kPatch)
            << s.what << " off the screen at " << x << ", " << y;
        s.shown.SetActive(false);
        const Image without = DrawSceneOnly();
        s.shown.SetActive(true);
        EXPECT_GE(ChangedAround(full, without, x, y), kFewestChanged) << s.what << " not drawn at " << x << ", " << y;
    }
}

} // namespace
} // namespace sf::game::test
