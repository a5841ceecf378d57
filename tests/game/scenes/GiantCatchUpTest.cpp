// The shipped level that brings in the escaping giant, with the runner catching up with a giant
// standing in its lane: contact does nothing, so the runner and the camera pass through the
// body, and the body must not hide the run from the player while they do.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/objects/EscapingGiant.h"
#include "game/player/LinearCharacterController.h"
#include "game/player/Player.h"
#include "tests/game/scenes/ShippedScreenFixture.h"

namespace sf::game::test {
namespace {

constexpr int kLevel = 12;      // where giants are introduced
constexpr float kRunUp = 25.0f; // the runner starts this far behind the giant
constexpr int kFadeFrames = static_cast<int>(EscapingGiant::kFadeSeconds * 60.0f) + 2;

// Either fixture, with the level running and the runner kRunUp behind its first giant, which
// stands in the runner's lane and is too strong to break or to run off.
template <typename Fixture> class GiantCatchUp : public Fixture {
protected:
    // Null when the level has no giant.
    EscapingGiant* StartBehindAGiant() {
        GameOptions options;
        options.level = kLevel;
        if (!Fixture::StartGame(options)) return nullptr;
        GameManager::Instance()->StartLevel();
        EscapingGiant* nearest = nullptr;
        for (EscapingGiant* g : SceneManager::FindAll<EscapingGiant>())
            if (!nearest || g->transform().position().z < nearest->transform().position().z) nearest = g;
        if (!nearest) return nullptr;
        nearest->health = nearest->startHealth = 1'000'000;
        Transform& rig = LinearCharacterController::Instance()->transform();
        const Vec3 at = nearest->transform().position();
        rig.SetPosition({at.x, rig.position().y, at.z - kRunUp});
        Fixture::Step(2);
        return nearest;
    }
};

Vec3 Eye() { return Camera::main()->transform().position(); }
Vec3 Runner() { return Player::Instance()->transform().position(); }
Bounds Body(const EscapingGiant& giant) { return giant.giantRenderer->worldBounds(); }

bool DrawnFaded(const EscapingGiant& giant) {
    const Material& m = giant.giantRenderer->drawnMaterial();
    return m.isBlended() && m.color.a <= EscapingGiant::kFadedAlpha + 1e-4f;
}
bool DrawnSolid(const EscapingGiant& giant) {
    const Material& m = giant.giantRenderer->drawnMaterial();
    return !m.isBlended() && m.color.a == 1.0f;
}

using GiantCatchUpTest = GiantCatchUp<ShippedGameTest>;

// The giant stands in the camera's view of the run before the runner reaches it, so every frame
// the camera or the runner is inside its body the body is already drawn faded; it is solid while
// far ahead and again once the run has left it.
TEST_F(GiantCatchUpTest, TheBodyFadesWhileTheCameraOrTheRunnerIsInsideIt) {
    EscapingGiant* giant = StartBehindAGiant();
    ASSERT_NE(giant, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(DrawnSolid(*giant)) << "a target far ahead";
    const float giantZ = giant->transform().position().z;
    int runnerInside = 0;
    for (int frame = 0; frame < 600 && Eye().z < Body(*giant).max.z + 12.0f; ++frame) {
        Step();
        const Bounds body = Body(*giant);
        const bool runnerIn = body.Contains(Runner() + Vec3(0.0f, 1.0f, 0.0f));
        runnerInside += runnerIn ? 1 : 0;
        if (runnerIn || body.Contains(Eye())) {
            EXPECT_TRUE(DrawnFaded(*giant)) << "frame " << frame;
        }
    }
    EXPECT_GT(runnerInside, 0) << "the runner ran through the giant";
    EXPECT_GT(Runner().z, giantZ + 10.0f) << "nothing held the runner back";
    EXPECT_NEAR(giant->transform().position().z, giantZ, 1e-3f) << "the giant stood still";
    Step(kFadeFrames);
    EXPECT_TRUE(DrawnSolid(*giant)) << "left behind";
}

using GiantCatchUpScreenTest = GiantCatchUp<ShippedScreenTest>;

// A dark crate on the road, standing for whatever lies ahead.
GameObject& Crate(const Vec3& at) {
    GameObject& o = SceneManager::activeScene()->CreateGameObject("Crate");
    o.transform().SetPosition(at + Vec3(0.0f, 0.5f, 0.0f));
    o.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Box),
                                 std::make_shared<Material>(Color{0.1f, 0.1f, 0.1f, 1.0f}));
    return o;
}

// Drawn as the player sees it while catching the giant: closing in on its back, inside its
// body and just out of its front. Each time the runner and a crate on the road ahead are in
// sight, and the giant changes under a twentieth of the screen as strongly as a solid body does
// (a solid one changes an eighth to two fifths).
TEST_F(GiantCatchUpScreenTest, TheRoadAndTheRunnerStayInSightWhileCatchingTheGiant) {
    constexpr int kSolidChange = 150; // summed channel difference a solid body makes on the snow
    EscapingGiant* giant = StartBehindAGiant();
    ASSERT_NE(giant, nullptr);
    LinearCharacterController* runner = LinearCharacterController::Instance();
    ASSERT_TRUE(runner && runner->playerModel.Get());
    GameObject& model = runner->playerModel->gameObject();
    GameObject& body = giant->giantRenderer->gameObject();
    const float giantZ = giant->transform().position().z;
    for (const float fromGiant : {-3.0f, 0.0f, 2.0f}) {
        while (Runner().z < giantZ + fromGiant) Step();
        GameObject& crate = Crate({Runner().x - 1.5f, 0.0f, Runner().z + 8.0f});
        const Image full = DrawSceneOnly();
        ExpectInSight("runner", model, DrawnCentre(model), full);
        ExpectInSight("crate ahead", crate, crate.transform().position(), full);
        body.SetActive(false);
        const Image withoutGiant = DrawSceneOnly();
        body.SetActive(true);
        EXPECT_LT(ChangedShare(full, withoutGiant, kSolidChange), 0.05f) << fromGiant << " units from the giant";
        SceneManager::activeScene()->Destroy(crate);
    }
}

} // namespace
} // namespace sf::game::test
