/*
 * Blasts a pre-cut block apart and checks both halves of what follows: the push each piece gets on
 * the next frame, and its later shrinking and destruction. SetUp instantiates the block under a
 * holder and records each piece's pointer and starting scale, which the tests compare against
 * after calling Expode. The raw pointers serve while the pieces live. Once pieces may be gone,
 * Alive counts them through the Ref handles instead.
 */
#include "game/objects/FractureObstacle.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/templates/FractureTemplates.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const Vec3 kPlace{3.0f, 0.0f, 10.0f};

// A pre-cut block standing under a holder object.
class FractureObstacleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Shatter", [this](Scene& s) {
            GameObject& holder = s.CreateGameObject("Holder");
            holder.transform().SetPosition({0.0f, 0.0f, 2.0f});
            fracture = s.Instantiate(FractureTemplates::ShatterBlock(), kPlace, kIdentityRotation,
                                     &holder.transform())
                           .GetComponent<FractureObstacle>();
        });
        SceneManager::LoadScene("Shatter");
        SceneManager::EndFrame();
        for (const Ref<Rigidbody>& body : fracture->rigidbodies) {
            pieces.push_back(body.Get());
            startScales.push_back(body->transform().localScale());
        }
    }

    // Asks each Ref whether its body still exists, so it stays usable after pieces are destroyed,
    // when the pointers in `pieces` must not be followed.
    [[nodiscard]] int Alive() const {
        int alive = 0;
        for (const Ref<Rigidbody>& body : fracture->rigidbodies)
            alive += body ? 1 : 0;
        return alive;
    }

    FractureObstacle* fracture = nullptr;
    std::vector<Rigidbody*> pieces;
    std::vector<Vec3> startScales;
};

TEST_F(FractureObstacleTest, PiecesStayPutUntilTheBlastThenFlyAwayFromBelowTheObjectSpinning) {
    ASSERT_EQ(pieces.size(), 8u);
    Frames(10);
    for (Rigidbody* piece : pieces)
        EXPECT_TRUE(piece->isKinematic());

    // Every piece is still kinematic here, so the positions recorded below are the resting ones
    // from which the push is worked out.
    fracture->Expode();
    EXPECT_EQ(fracture->transform().parent(), nullptr);
    EXPECT_NEAR(glm::length(fracture->transform().position() - kPlace), 0.0f, 1e-4f)
        << "detached where it stood";
    const Vec3 blast = kPlace - Vec3(0.0f, FractureObstacle::kBlastDepth, 0.0f);
    std::vector<Vec3> from;
    for (Rigidbody* piece : pieces)
        from.push_back(piece->transform().position());

    Frame(kDt);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rigidbody& piece = *pieces[i];
        EXPECT_FALSE(piece.isKinematic());
        EXPECT_TRUE(piece.useGravity);
        const Vec3 away = glm::normalize(from[i] - blast);
        // The force fades linearly, from full strength at the blast centre to nothing at
        // kBlastRadius.
        const float falloff = 1.0f - glm::length(from[i] - blast) / FractureObstacle::kBlastRadius;
        // One fixed step of the force on a body of 1 kg, gravity aside.
        const Vec3 push = piece.velocity - Vec3(0.0f, -9.81f * kDt, 0.0f);
        EXPECT_NEAR(glm::dot(glm::normalize(push), away), 1.0f, 1e-3f);
        // At full strength the speed gained is 2500 / 60, about 41.7 m/s; a piece halfway out gets
        // about 20.8.
        EXPECT_NEAR(glm::length(push), 2500.0f * falloff * kDt, 0.5f);
        EXPECT_GT(glm::length(piece.angularVelocity), 0.0f);
        EXPECT_LE(glm::length(piece.angularVelocity), piece.maxAngularVelocity + 1e-4f);
    }
}

TEST_F(FractureObstacleTest, EveryPieceShrinksAfterAShortDelayAndIsDestroyed) {
    fracture->Expode();
    Frames(5); // under the shortest delay of 0.1 s
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i]->transform().localScale(), startScales[i]);

    bool shrinking = false;
    // Stops at the first piece destroyed. Once `shrinking` is true the short circuit below no
    // longer reads the piece pointers.
    for (int frame = 0; frame < 90 && Alive() == 8; ++frame) {
        Frame(kDt);
        for (size_t i = 0; i < pieces.size(); ++i)
            shrinking = shrinking || pieces[i]->transform().localScale().x < startScales[i].x;
    }
    EXPECT_TRUE(shrinking) << "pieces shrink before they go";
    // The first piece goes no sooner than 0.7 s after the blast, so one more second passes the 1.5
    // s the slowest needs.
    Frames(60); // past the longest delay (0.9 s) and the shrink (0.6 s)
    EXPECT_EQ(Alive(), 0);
}

} // namespace
} // namespace sf::game::test
