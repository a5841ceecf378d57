// A billboard turns with the main camera after the frame's movement, and stays put without one.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/Billboard.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class BillboardTest : public GameTest {
protected:
    // The base fixture is set up first, then an empty scene is loaded, so each test adds only the
    // objects it needs.
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Signs", [](Scene&) {});
        SceneManager::LoadScene("Signs");
        SceneManager::EndFrame();
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
};

// Turns the camera during Update, before the billboard's LateUpdate.
class Turner : public Component {
public:
    Ref<Transform> target;
    // Sets fixed angles instead of adding to them, so the result does not depend on how many
    // frames have run.
    void Update() override { target->SetEulerAngles({20.0f, 135.0f, 0.0f}); }
};

TEST_F(BillboardTest, FacesTheWayTheCameraLooksAfterItMoved) {
    GameObject& cameraObject = scene().CreateGameObject("Main Camera");
    // The tag makes this the main camera, the one a billboard follows.
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<Turner>().target = cameraObject.transform();
    GameObject& sign = scene().CreateGameObject("Sign");
    sign.AddComponent<Billboard>();
    Frame();
    // Read after the frame, so it is the rotation Turner has just set. A billboard that copied the
    // camera before that Update would hold the older rotation and fail.
    const Quat expected = cameraObject.transform().rotation();
    EXPECT_NEAR(glm::dot(sign.transform().rotation(), expected), 1.0f, 1e-5f);
}

TEST_F(BillboardTest, WithoutACameraItKeepsItsRotation) {
    GameObject& sign = scene().CreateGameObject("Sign");
    // A starting angle other than zero lets the test notice a reset: against an unrotated sign the
    // dot product would be cos 15°, about 0.966.
    sign.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    const Quat before = sign.transform().rotation();
    sign.AddComponent<Billboard>();
    Frame();
    EXPECT_NEAR(glm::dot(sign.transform().rotation(), before), 1.0f, 1e-5f);
}

} // namespace
} // namespace sf::game::test
