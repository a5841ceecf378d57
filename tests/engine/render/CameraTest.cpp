// Camera conventions the game depends on: +x is screen right and +y screen up when looking down
// +z; screen points are pixels from the lower left; the conversions invert each other.
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

// Checks how a camera maps between world points, viewport, screen pixels and rays, then which
// camera counts as main and what it publishes to the scene. AddCamera builds a posed camera in the
// fixture's scene; the tests project points through it, or run frames and read the scene's view
// point. The parameterized cases send a pixel and a depth out to the world and back, so an error
// in one direction shows against the other.
class CameraTest : public RenderTest {
protected:
    Camera& AddCamera(const Vec3& position, const Vec3& eulerDegrees,
                      const char* tag = Camera::kMainCameraTag) {
        GameObject& o = scene().CreateGameObject("camera");
        o.SetTag(tag);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(eulerDegrees);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, LooksDownForwardWithXToTheRightAndYUp) {
    Camera& cam = AddCamera(Vec3(0), Vec3(0));
    // A point straight ahead lands on the centre of a 540 by 960 screen. The z result is the
    // distance along the view axis, so the point behind the camera below comes back negative.
    const Vec3 ahead = cam.WorldToScreenPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint(Vec3(1, 0, 10)).x, 270.0f);
    EXPECT_GT(cam.WorldToScreenPoint(Vec3(0, 1, 10)).y, 480.0f);
    EXPECT_LT(cam.WorldToScreenPoint(Vec3(0, 0, -10)).z, 0.0f);
}

TEST_F(CameraTest, FieldOfViewIsVertical) {
    Camera& cam = AddCamera(Vec3(0), Vec3(0));
    cam.fieldOfView = 90.0f;
    // At 45 degrees above the axis a point sits on the top edge.
    EXPECT_NEAR(cam.WorldToViewportPoint(Vec3(0, 5, 5)).y, 1.0f, 1e-4f);
}

struct RoundTrip {
    Vec3 position;
    Vec3 euler;
    Vec2 screen;
    float depth;
};

// CameraTest already brings in the gtest base class, so only the parameter interface is added
// here.
class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, ScreenPointsRaysAndWorldPointsAgree) {
    const RoundTrip& c = GetParam();
    Camera& cam = AddCamera(c.position, c.euler);
    cam.fieldOfView = 55.0f;

    const Vec3 world = cam.ScreenToWorldPoint(Vec3(c.screen, c.depth));
    const Vec3 back = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(back.z, c.depth, 1e-3f);

    const Ray ray = cam.ScreenPointToRay(c.screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(cam.WorldToScreenPoint(ray.origin).z, cam.nearClipPlane, 1e-3f);
    // The world point lies on the ray.
    const Vec3 toPoint = world - ray.origin;
    // With a unit direction the cross product's length is the point's distance from the ray. The
    // tolerance grows with range: about 0.005 at 5 units, 0.1 at 100.
    EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3f * glm::length(toPoint));
    // The cross product is also zero for a point behind the origin; the sign of the dot product
    // rules that out.
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);

    const Vec3 viewport = cam.WorldToViewportPoint(world);
    const Vec3 again = cam.ViewportToWorldPoint(viewport);
    EXPECT_NEAR(glm::length(again - world), 0.0f, 1e-3f);
}

// The pixels cover the centre, points near two opposite corners and the exact lower left corner,
// with depths from 0.5 to 100.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTripTest,
                         ::testing::Values(RoundTrip{Vec3(0), Vec3(0), Vec2(270, 480), 5.0f},
                                           RoundTrip{Vec3(0, 8, -12), Vec3(25, 0, 0), Vec2(10, 950), 20.0f},
                                           RoundTrip{Vec3(3, 2, 1), Vec3(10, -135, 5), Vec2(500, 30), 0.5f},
                                           RoundTrip{Vec3(-4, 1, 30), Vec3(-30, 90, 0), Vec2(0, 0), 100.0f}));

TEST_F(CameraTest, MainIsTheTaggedCameraElseAnyAndNoneWhenDisabled) {
    Camera& other = AddCamera(Vec3(0), Vec3(0), "Untagged");
    EXPECT_EQ(Camera::main(), &other);
    Camera& tagged = AddCamera(Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &other);
    other.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ACameraKeptAcrossLoadsStaysMain) {
    Camera& cam = AddCamera(Vec3(0), Vec3(0));
    SceneManager::DontDestroyOnLoad(cam.gameObject());
    SceneManager::LoadScene("Main");
    SceneManager::EndFrame();
    EXPECT_EQ(Camera::main(), &cam);
}

TEST_F(CameraTest, ScreenSizeIsSharedAndNeverZero) {
    Camera& cam = AddCamera(Vec3(0), Vec3(0));
    // The size is set through the class and read through the instance. A height of 0 is raised to
    // 1, which keeps a width over height ratio finite.
    Camera::SetScreenSize(1080, 0);
    EXPECT_EQ(cam.pixelWidth(), 1080);
    EXPECT_EQ(cam.pixelHeight(), 1);
}

TEST_F(CameraTest, TheMainCameraPublishesWhereItStandsAndHowFarItSees) {
    Camera& cam = AddCamera({0, 0, 0}, Vec3(0));
    cam.farClipPlane = 100.0f;
    Frame();
    const ViewPoint& view = scene().viewPoint();
    ASSERT_TRUE(view.published());
    EXPECT_TRUE(view.InView({0, 0, 99}));
    EXPECT_FALSE(view.InView({0, 0, 101}));
    // Nothing shows through the fog past its end.
    RenderSettings& settings = scene().System<RenderSettings>();
    settings.fog = true;
    settings.fogEndDistance = 40.0f;
    // The nearer of fog end and far plane limits the view, measured from the camera: 20 + 40 = 60,
    // so 59 is in and 61 is out, although the far plane reaches 120.
    cam.transform().SetPosition({0, 0, 20});
    Frame();
    EXPECT_TRUE(view.InView({0, 0, 59}));
    EXPECT_FALSE(view.InView({0, 0, 61}));
    // Disabling withdraws the view point at once, with no further frame.
    cam.SetEnabled(false);
    EXPECT_FALSE(view.published());
}

// Camera::main() would fall back to this camera, but publishing requires the tag.
TEST_F(CameraTest, AnUntaggedCameraPublishesNothing) {
    AddCamera(Vec3(0), Vec3(0), "Untagged");
    Frame();
    EXPECT_FALSE(scene().viewPoint().published());
}

} // namespace
} // namespace sf::test
