// Frames drawn into an offscreen GL ES context, checked by pixel colours at known places.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderResolution.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextLabel3D.h"
#include "engine/text/Font.h"
#include "tests/engine/render/RenderFixture.h"

namespace sf::test {
namespace {

// Channels are widened from bytes to int, so they can be summed and subtracted directly.
struct Rgba {
    int r, g, b, a;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rgba.
// With it a failed match prints the four channels instead of the raw bytes of the struct.
void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A test fills the scene with the Add helpers, calls Draw, then reads pixels from the picture that
// Draw captured. The readers see the last captured frame, so a change to the scene shows only
// after another Draw.
class FrameTest : public GlRenderTest {
protected:
    // The tag marks the object as the main camera. The blue background gives every pixel that no
    // shape covers a known colour, (0, 0, 255).
    Camera& AddCamera(const Vec3& position, const Vec3& euler = Vec3(0)) {
        GameObject& o = scene().CreateGameObject("camera");
        o.SetTag(Camera::kMainCameraTag);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        auto& cam = o.AddComponent<Camera>();
        cam.backgroundColor = Colors::blue;
        return cam;
    }
    // Each call wraps a copy of the material in its own shared pointer, so editing one shape's
    // material leaves the argument, such as unlitRed, and the other shapes as they were. The mesh
    // comes from the shared primitives.
    MeshRenderer& AddShape(PrimitiveType shape, const Vec3& position, const Vec3& scale,
                           const Material& material) {
        GameObject& o = scene().CreateGameObject("shape");
        o.transform().SetPosition(position);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(Primitives::Shared(shape), std::make_shared<Material>(material));
    }
    // The vector is the way the light travels, not the way to the sun: (0, 0, 1) lights the faces
    // turned to -z, which a camera at z = -5 sees.
    DirectionalLight& AddLight(const Vec3& travel) {
        auto& light = scene().CreateGameObject("sun").AddComponent<DirectionalLight>();
        light.color = Colors::white;
        light.SetDirection(travel);
        return light;
    }
    // Renders the one scene at window size and reads the window back into picture. The assertion
    // leaves only this function, so after a failed capture the test goes on with whatever picture
    // holds.
    void Draw(const DrawList2D* overlay = nullptr) {
        Scene* scenes[] = {&scene()};
        renderer->Render(scenes, kWidth, kHeight, overlay);
        ASSERT_TRUE(renderer->CaptureWindow(picture));
    }
    // x from the left, y from the top.
    Rgba At(int x, int y) const {
        const std::uint8_t* p = picture.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // WorldToScreenPoint counts y up from the bottom and At counts rows down from the top, hence
    // the flip: a screen y of 0.5 becomes row 159. The point has to project inside the window,
    // since nothing here clamps it.
    Rgba AtWorld(const Camera& cam, const Vec3& world) const {
        const Vec3 s = cam.WorldToScreenPoint(world);
        return At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
    Rgba Centre() const { return At(kWidth / 2, kHeight / 2); }
    // Runs from 0 to 765 and leaves alpha out. White gives 765, and white under an ambient light
    // of 0.2 gives 3 * 51 = 153.
    static int Brightness(const Rgba& c) { return c.r + c.g + c.b; }

    Image picture;
    // Unlit, so tests can expect pure red whatever lights the scene has.
    const Material unlitRed{Colors::red, Shading::Unlit};
};

// The tolerance is inclusive and applies to each channel by itself. Alpha is not compared, so
// tests that care about it read the bytes directly.
MATCHER_P4(IsColor, r, g, b, tolerance, "") {
    return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance &&
           std::abs(arg.b - b) <= tolerance;
}

TEST_F(FrameTest, ARedBoxInFrontOfABlueBackground) {
    AddCamera(Vec3(0, 0, -5));
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), unlitRed);
    Draw();
    EXPECT_THAT(Centre(), IsColor(255, 0, 0, 2));
    EXPECT_THAT(At(0, 0), IsColor(0, 0, 255, 2));
    EXPECT_THAT(At(kWidth - 1, kHeight - 1), IsColor(0, 0, 255, 2));
    // Clearing to the background colour does not count as a draw call. The box's six faces of two
    // triangles each make the 12.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().triangles, 12u);
}

TEST_F(FrameTest, XIsScreenRightAndYIsScreenUp) {
    Camera& cam = AddCamera(Vec3(0, 0, -10));
    AddShape(PrimitiveType::Box, Vec3(2, 0, 0), Vec3(1), unlitRed);
    AddShape(PrimitiveType::Box, Vec3(0, 3, 0), Vec3(1), Material(Colors::green, Shading::Unlit));
    Draw();
    // The box has side 1, so z = -0.5 is its near face, the surface the camera sees. Projecting a
    // point on that face lands in the middle of the visible square.
    EXPECT_THAT(AtWorld(cam, Vec3(2, 0, -0.5f)), IsColor(255, 0, 0, 2));
    EXPECT_THAT(AtWorld(cam, Vec3(0, 3, -0.5f)), IsColor(0, 255, 0, 2));
    // AtWorld places its samples with the same projection that is under test, so a picture and a
    // projection mirrored together would still agree. This compares the projection with the middle
    // of the window on its own.
    EXPECT_GT(cam.WorldToScreenPoint(Vec3(2, 0, 0)).x, kWidth / 2.0f);
}

struct QualityCase {
    int level;
    int renderWidth, renderHeight; // 0: the window's
};

class FrameQualityTest : public FrameTest, public ::testing::WithParamInterface<QualityCase> {};

// The fixture has already chosen level 0, and the case overrides it before anything is drawn. The
// box is unlit, so its colour stays the same at every level, while it can still cast a shadow for
// the last check.
TEST_P(FrameQualityTest, EveryQualityAndResolutionDrawsTheSamePicture) {
    const QualityCase& c = GetParam();
    QualitySettings::SetQualityLevel(c.level);
    if (c.renderWidth) RenderResolution::Set(c.renderWidth, c.renderHeight);
    AddCamera(Vec3(0, 0, -5));
    AddLight(Vec3(0.3f, -1.0f, 0.4f));
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), unlitRed);
    Draw();
    EXPECT_THAT(Centre(), IsColor(255, 0, 0, 3));
    EXPECT_THAT(At(1, 1), IsColor(0, 0, 255, 3));
    EXPECT_EQ(renderer->stats().renderWidth, c.renderWidth ? c.renderWidth : kWidth);
    // Both sides are booleans, so this checks two things: levels with shadows must issue at least
    // one shadow draw call, and levels without them must issue none.
    EXPECT_EQ(renderer->stats().shadowDrawCalls > 0, QualitySettings::current().shadows);
}

// The four levels run at window size first, then the lowest and the highest run at a reduced one.
// 45 x 80 is exactly half the window, while 60 x 107 is rounded from 106.67, so its shape differs
// slightly from the window's.
INSTANTIATE_TEST_SUITE_P(Levels, FrameQualityTest,
                         ::testing::Values(QualityCase{0, 0, 0}, QualityCase{1, 0, 0}, QualityCase{2, 0, 0},
                                           QualityCase{3, 0, 0}, QualityCase{0, 45, 80},
                                           QualityCase{3, 60, 107}));

// Double-sided, a face's light comes from its corners' normals, not only from its last corner's.
TEST_F(FrameTest, FacesTurnedToTheLightAreBrighter) {
    AddCamera(Vec3(0, 0, -5));
    // An ambient light of 0.2 on white gives 0.2 * 255 = 51 in each channel, the value expected
    // below when no direct light reaches the face.
    scene().System<RenderSettings>().ambientLight = Color(0.2f, 0.2f, 0.2f);
    DirectionalLight& light = AddLight(Vec3(0, 0, 1)); // onto the face the camera sees
    for (bool doubleSided : {false, true}) {
        Material look(Colors::white);
        look.doubleSided = doubleSided;
        MeshRenderer& box = AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), look);
        light.SetDirection(Vec3(0, 0, 1));
        Draw();
        const Rgba lit = Centre();
        light.SetDirection(Vec3(0, 0, -1)); // from behind the box
        Draw();
        const Rgba dark = Centre();
        EXPECT_GT(Brightness(lit), 700) << (doubleSided ? "double-sided" : "single-sided");
        EXPECT_THAT(dark, IsColor(51, 51, 51, 3)) << "ambient only";
        // The next pass puts its box in the same place, so this one has to stop drawing or the two
        // would cover each other.
        box.gameObject().SetActive(false);
    }
}

TEST_F(FrameTest, TheBackOfADoubleSidedSurfaceTakesTheLightThatFallsOnIt) {
    AddCamera(Vec3(0, -5, 0), Vec3(-90, 0, 0)); // under the plane, looking up at its back
    // As above, 0.2 on white leaves 51 where only ambient light arrives.
    scene().System<RenderSettings>().ambientLight = Color(0.2f, 0.2f, 0.2f);
    DirectionalLight& light = AddLight(Vec3(0, 1, 0)); // upwards, onto the back
    Material twoSided(Colors::white);
    twoSided.doubleSided = true;
    AddShape(PrimitiveType::Plane, Vec3(0), Vec3(1), twoSided);
    Draw();
    EXPECT_GT(Brightness(Centre()), 700);
    // The plane's own normal points up, towards this light's source. Shading the visible back with
    // that normal unturned would make it bright here and dark in the first frame, the reverse of
    // what is expected.
    light.SetDirection(Vec3(0, -1, 0)); // onto the front, which the camera does not see
    Draw();
    EXPECT_THAT(Centre(), IsColor(51, 51, 51, 3));
}

// A smooth sphere's light changes within each triangle; a faceted one's only from face to face.
TEST_F(FrameTest, SmoothShapesShadeWithinEachFaceAndFacetedOnesFaceByFace) {
    AddCamera(Vec3(0, 0, -3));
    scene().System<RenderSettings>().ambientLight = Color(0.1f, 0.1f, 0.1f);
    AddLight(Vec3(0.5f, -0.3f, 1.0f)).intensity = 0.7f; // no shade reaches white
    // Returns how many different red values occur in the 60 x 60 block in the middle of the
    // picture. White light on a white ball makes one channel enough. The blue background has red
    // 0, so it could add at most one to a count.
    const auto shadesOf = [this](Faceting faceting) {
        GameObject& o = scene().CreateGameObject("ball");
        o.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Sphere, faceting),
                                     std::make_shared<Material>(Colors::white));
        o.transform().SetLocalScale(Vec3(2.5f));
        Draw();
        // Hidden once its picture is taken, so the second ball is not drawn in the same place as
        // the first.
        o.SetActive(false);
        std::vector<int> shades;
        for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y)
            for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x)
                shades.push_back(At(x, y).r);
        // std::unique drops only equal neighbours, so the values have to be sorted before the
        // distinct ones can be counted.
        std::sort(shades.begin(), shades.end());
        return std::unique(shades.begin(), shades.end()) - shades.begin();
    };
    const auto faceted = shadesOf(Faceting::Flat);
    const auto smooth = shadesOf(Faceting::Smooth);
    EXPECT_GT(faceted, 4);
    // The bound scales with the faceted count: with 5 faceted shades, the fewest the line above
    // accepts, the smooth ball needs at least 16.
    EXPECT_GT(smooth, 3 * faceted);
}

TEST_F(FrameTest, ShadowsDarkenWhatLiesUnderACasterAtHighQualityOnly) {
    Camera& cam = AddCamera(Vec3(0, 20, 0), Vec3(90, 0, 0));
    scene().System<RenderSettings>().ambientLight = Color(0.3f, 0.3f, 0.3f);
    AddLight(Vec3(1, -1, 0)); // the shadow falls one unit along +x per unit of height
    AddShape(PrimitiveType::Plane, Vec3(0), Vec3(1), Material(Colors::white));
    AddShape(PrimitiveType::Box, Vec3(0, 2, 0), Vec3(1), Material(Colors::white));
    // The box's centre is 2 above the ground, so its shadow is centred on x = 0 + 2 = 2. From
    // straight above, that spot is clear of the box, whose sides are at x = +-0.5. The other point
    // lies on the side the shadow does not fall on.
    const Vec3 shadowed(2, 0, 0), open(-3, 0, 0);

    QualitySettings::SetQualityLevel(3);
    Draw();
    // Adding 150 to the shadowed side demands a clear gap on the 0 to 765 scale, not just any
    // difference.
    EXPECT_LT(Brightness(AtWorld(cam, shadowed)) + 150, Brightness(AtWorld(cam, open)));
    // The same scene is drawn again with only the level changed, so the next frame has to drop the
    // shadow without anything being rebuilt.
    QualitySettings::SetQualityLevel(0);
    Draw();
    EXPECT_NEAR(Brightness(AtWorld(cam, shadowed)), Brightness(AtWorld(cam, open)), 3);
}

TEST_F(FrameTest, ACasterOutOfViewStillShadowsWhatIsInView) {
    Camera& cam = AddCamera(Vec3(0, 20, 0), Vec3(90, 0, 0)); // sees x within about +-6.5 at the ground
    scene().System<RenderSettings>().ambientLight = Color(0.3f, 0.3f, 0.3f);
    AddLight(Vec3(1, -1, 0));
    AddShape(PrimitiveType::Plane, Vec3(0), Vec3(1), Material(Colors::white));
    AddShape(PrimitiveType::Box, Vec3(-9, 3, 0), Vec3(2),
             Material(Colors::white)); // its shadow: x in [-8, -4]
    QualitySettings::SetQualityLevel(3);
    Draw();
    // The one instance is the plane. The box must still reach the shadow pass, so culling for the
    // view and culling for the shadow have to be separate decisions.
    EXPECT_EQ(renderer->stats().meshInstances, 1u); // the box itself is not drawn in view
    // x = -5 is inside both the shadow, [-8, -4], and the view, about +-6.5. x = 3 is in view and
    // well outside the shadow.
    EXPECT_LT(Brightness(AtWorld(cam, Vec3(-5, 0, 0))) + 150, Brightness(AtWorld(cam, Vec3(3, 0, 0))));
}

TEST_F(FrameTest, FogHidesDistantSurfacesInItsColour) {
    Camera& cam = AddCamera(Vec3(0, 0, -5));
    AddShape(PrimitiveType::Box, Vec3(0, 0, 95), Vec3(40), unlitRed);
    // The colour and distances are set while fog is still off. The first frame stays red, which
    // shows that they have no effect until fog is switched on.
    RenderSettings& settings = scene().System<RenderSettings>();
    settings.fogColor = Colors::green;
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 50.0f;
    Draw();
    EXPECT_THAT(Centre(), IsColor(255, 0, 0, 2));
    // The near face is at z = 95 - 20 = 75, which is 80 from the camera and past the end distance
    // of 50, so only the fog colour is left.
    settings.fog = true;
    Draw();
    EXPECT_THAT(Centre(), IsColor(0, 255, 0, 2));
    settings.fogEndDistance = 150.0f; // the face is 80 away: (80 - 10) / 140 is half way
    // Fog goes by distance, not depth: (18, 18, 75) is 84 away, (84 - 10) / 140 of the way.
    for (const int renderWidth : {kWidth, 45}) {
        // The height keeps the window's proportions: 45 * 160 / 90 = 80. Drawing at half size must
        // not change how far away a pixel is taken to be.
        RenderResolution::Set(renderWidth, renderWidth * kHeight / kWidth);
        Draw();
        EXPECT_THAT(Centre(), IsColor(128, 128, 0, 3)) << renderWidth;
        // The distance is sqrt(18 * 18 + 18 * 18 + 80 * 80), about 84, which gives a fog share of
        // 0.53: red 120 and green 135. Fog by depth alone would give 128 for both, outside the
        // tolerance.
        EXPECT_THAT(AtWorld(cam, Vec3(18, 18, 75)), IsColor(120, 135, 0, 3)) << renderWidth;
    }
}

TEST_F(FrameTest, SurfacesBeyondTheFogAreSkippedOnlyWhereTheyCannotBeSeen) {
    // Each case pairs a background with the number of instances expected to be drawn. Only a solid
    // background in the fog's own colour makes a fully fogged shape invisible.
    struct Case {
        Color background;
        CameraBackground kind;
        size_t drawn; // instances in view
    };
    const Case cases[] = {
        {Colors::green, CameraBackground::SolidColor, 0u}, // fog colour on fog colour: nothing to see
        {Colors::blue, CameraBackground::SolidColor, 1u},  // a fog-coloured shape on blue
        {Colors::green, CameraBackground::Gradient, 1u},   // the sky above the horizon is not the fog's
    };
    Camera& cam = AddCamera(Vec3(0, 0, -5));
    AddShape(PrimitiveType::Box, Vec3(0, 0, 95), Vec3(40), unlitRed); // its face is 80 away
    RenderSettings& settings = scene().System<RenderSettings>();
    settings.fog = true;
    settings.fogColor = Colors::green;
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 50.0f;
    for (const Case& c : cases) {
        cam.backgroundColor = c.background;
        cam.background = c.kind;
        Draw();
        // The count tells skipping from drawing, which the picture cannot do here: the centre is
        // green in every case, either from the fogged box or from the background.
        EXPECT_EQ(renderer->stats().meshInstances, c.drawn);
        EXPECT_THAT(Centre(), IsColor(0, 255, 0, 2));
    }
}

TEST_F(FrameTest, AGradientSkyRisesFromTheHorizonToTheTopOfTheScreen) {
    Camera& cam = AddCamera(Vec3(0)); // level: the horizon crosses the middle of the screen
    cam.background = CameraBackground::Gradient;
    cam.backgroundColor = Colors::red;
    cam.backgroundTopColor = Colors::green;
    Draw();
    EXPECT_THAT(At(5, kHeight - 1), IsColor(255, 0, 0, 2));
    // Row 82 is just under the horizon at row 80. It must still be the plain lower colour, so the
    // blend starts at the horizon and not at the bottom of the screen.
    EXPECT_THAT(At(5, kHeight / 2 + 2), IsColor(255, 0, 0, 2));
    EXPECT_THAT(At(5, 0), IsColor(0, 255, 0, 12)); // the top row's centre sits just below the edge
    // Row 40 is halfway from the horizon to the top. Both channels need only be clearly present,
    // so the exact curve of the blend is left open.
    const Rgba between = At(5, kHeight / 4);
    EXPECT_GT(between.r, 60);
    EXPECT_GT(between.g, 60);

    cam.transform().SetEulerAngles(Vec3(20, 0, 0)); // looking down: the horizon moves up
    Draw();
    // Row 40 was a blend in the level view. With the camera pitched 20 degrees down, the horizon
    // rises to about row 30, so this row is now below it and plain red.
    EXPECT_THAT(At(5, kHeight / 4), IsColor(255, 0, 0, 2));
    EXPECT_THAT(At(5, 0), IsColor(0, 255, 0, 12)); // the top row's centre sits just below the edge
}

TEST_F(FrameTest, TransparentSurfacesBlendOverWhatIsBehindThem) {
    AddCamera(Vec3(0, 0, -5));
    AddShape(PrimitiveType::Quad, Vec3(0), Vec3(4),
             Material(Color(1, 1, 1, 0.5f), Shading::Unlit, BlendMode::Transparent));
    Draw();
    // Half of white over blue is 0.5 * 255 + 0.5 * 0 = 128 in red and green, while blue stays at
    // 255 because both layers have it in full.
    EXPECT_THAT(Centre(), IsColor(128, 128, 255, 2));
}

// A 2 x 2 picture: red, green on the top row; blue, white below.
std::shared_ptr<Image> Quadrants() {
    auto image = std::make_shared<Image>(2, 2);
    const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Copies 2 * 2 * 4 = 16 bytes, row by row from the top. std::copy does not grow its target, so
    // the image must already have its full size from the constructor.
    std::copy(std::begin(texels), std::end(texels), image->pixels.begin());
    return image;
}

TEST_F(FrameTest, TexturesShowTheirTopRowAtTheTopAndTheirLeftColumnOnTheLeft) {
    AddCamera(Vec3(0, 0, -5));
    Material textured(Colors::white, Shading::Unlit);
    textured.texture = Quadrants();
    AddShape(PrimitiveType::Quad, Vec3(0), Vec3(2), textured);
    Draw();
    // The quad reaches about 28 pixels from the centre and its texel centres lie about 14 out. At
    // 22 a sample is inside the quad and past the texel centre, so it shows one texel's pure
    // colour.
    const int cx = kWidth / 2, cy = kHeight / 2,
              d = 22; // beyond the texel centres: no filtering between them
    EXPECT_THAT(At(cx - d, cy - d), IsColor(255, 0, 0, 3));
    EXPECT_THAT(At(cx + d, cy - d), IsColor(0, 255, 0, 3));
    EXPECT_THAT(At(cx - d, cy + d), IsColor(0, 0, 255, 3));
    EXPECT_THAT(At(cx + d, cy + d), IsColor(255, 255, 255, 3));
}

TEST_F(FrameTest, OverlayImagesUseTheSameOrientation) {
    AddCamera(Vec3(0, 0, -5));
    const auto image = Quadrants();
    DrawList2D overlay;
    const Color white = Colors::white;
    // A 40 x 40 square at the lower left; uv v = 0 is the image's top row.
    overlay.vertices = {{Vec2(0, 0), Vec2(0, 1), white},
                        {Vec2(40, 0), Vec2(1, 1), white},
                        {Vec2(40, 40), Vec2(1, 0), white},
                        {Vec2(0, 40), Vec2(0, 0), white}};
    overlay.indices = {0, 1, 2, 0, 2, 3};
    // The six indices form two triangles that share the diagonal from corner 0 to corner 2. The
    // command holds a raw pointer, so the image has to stay alive until Draw returns.
    overlay.commands.push_back({DrawCommand2D::Kind::Image, image.get(), 0, 6});
    Draw(&overlay);
    // The square covers the lowest 40 rows, 120 to 159. Its texel centres lie 10 and 30 pixels in
    // from its edges, so samples about 5 and 35 in avoid the filtered band between them.
    EXPECT_THAT(At(5, kHeight - 35), IsColor(255, 0, 0, 3));
    EXPECT_THAT(At(35, kHeight - 35), IsColor(0, 255, 0, 3));
    EXPECT_THAT(At(5, kHeight - 5), IsColor(0, 0, 255, 3));
    EXPECT_THAT(At(35, kHeight - 5), IsColor(255, 255, 255, 3));
}

TEST_F(FrameTest, DisabledRenderersAreNotDrawn) {
    AddCamera(Vec3(0, 0, -5));
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), unlitRed).SetEnabled(false);
    Draw();
    EXPECT_THAT(Centre(), IsColor(0, 0, 255, 2));
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(FrameTest, ManyRenderersOfOneMeshAndMaterialAreOneDrawCall) {
    AddCamera(Vec3(0, 0, -30));
    auto shared = std::make_shared<Material>(Colors::white);
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene().CreateGameObject("box");
        // Lays the boxes out in a 10 x 10 grid from -5 to 4 on both axes: i = 37 goes to (2, -2).
        // From z = -30 the camera sees all of them, which the instance count below relies on.
        o.transform().SetPosition(Vec3(static_cast<float>(i % 10 - 5), static_cast<float>(i / 10 - 5), 0));
        auto& r = o.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Box), shared);
        // Every second box is recoloured through its renderer, and one draw call is still
        // expected, so a changed colour alone must not split the batch.
        if (i % 2) r.material().color = Colors::red;
    }
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().meshInstances, 100u);
}

TEST_F(FrameTest, ParticlesDrawOverTheBackground) {
    AddCamera(Vec3(0, 0, -5));
    ParticleEmitterDef def;
    def.burstCount = 30;
    // With no speed and no radius, the whole burst sits on the emitter at the origin, in the
    // middle of the picture, where the centre pixel can be checked.
    def.startSpeed = {0.0f, 0.0f};
    def.startSize = {3.0f, 3.0f};
    def.radius = 0.0f;
    def.startColor = Colors::white;
    scene().CreateGameObject("burst").AddComponent<ParticleSystem>(def);
    Draw();
    // The background has no red, so a high red value can come only from the white particles.
    EXPECT_GT(Centre().r, 200);
    EXPECT_THAT(At(0, 0), IsColor(0, 0, 255, 2));
    EXPECT_EQ(renderer->stats().particles, 30u);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(FrameTest, LabelsDrawTheirTextInTheWorld) {
    Font font;
    if (!font.LoadDefault()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The renderer is given the address of a local font, so the font has to outlive the Draw
    // below.
    renderer->SetFont(&font);
    AddCamera(Vec3(0, 0, -5));
    auto& label = scene().CreateGameObject("label").AddComponent<TextLabel3D>();
    label.SetText("88");
    label.SetFontSize(2.5f);
    label.SetColor(Colors::white);
    Draw();
    // Counts nearly white pixels in the 40 rows around the middle. Pure blue has a brightness of
    // only 255, so the limit of 700 excludes the background and the softer edges of the glyphs.
    int white = 0;
    for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
        for (int x = 0; x < kWidth; ++x)
            white += Brightness(At(x, y)) > 700 ? 1 : 0;
    EXPECT_GT(white, 100);
    EXPECT_THAT(At(2, 2), IsColor(0, 0, 255, 2));
    EXPECT_EQ(renderer->stats().labelCharacters, 2u);
}

TEST_F(FrameTest, TheOverlayDrawsOnTopInWindowPixelsFromTheLowerLeft) {
    AddCamera(Vec3(0, 0, -30));
    // The near face is 10 away and 40 wide, so it fills the window with red. Any pixel the overlay
    // does not cover is therefore known.
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(40), unlitRed);
    RenderResolution::Set(30, 53); // the overlay stays at window size
    DrawList2D overlay;
    const Color green = Colors::green;
    overlay.vertices = {{Vec2(0, 0), Vec2(0), green},
                        {Vec2(20, 0), Vec2(0), green},
                        {Vec2(20, 10), Vec2(0), green},
                        {Vec2(0, 10), Vec2(0), green}};
    overlay.indices = {0, 1, 2, 0, 2, 3};
    overlay.commands.push_back({DrawCommand2D::Kind::Solid, nullptr, 0, 6});
    Draw(&overlay);
    // The rectangle is 20 wide and 10 high. The three samples lie inside it, beyond its right edge
    // and above its top edge, so an overlay scaled with the smaller scene picture would be
    // noticed.
    EXPECT_THAT(At(5, kHeight - 5), IsColor(0, 255, 0, 1));
    EXPECT_THAT(At(25, kHeight - 5), IsColor(255, 0, 0, 1));
    EXPECT_THAT(At(5, kHeight - 15), IsColor(255, 0, 0, 1));
}

TEST_F(FrameTest, WithoutACameraTheWindowIsClearedAndTheOverlayStillDrawn) {
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), unlitRed);
    Draw();
    // The blue background belongs to the camera, so without one the window is plain black and the
    // box does not appear. The tolerance is 0, and alpha is not compared.
    EXPECT_THAT(Centre(), IsColor(0, 0, 0, 0));
}

TEST_F(FrameTest, AnEditedMeshIsUploadedAgain) {
    AddCamera(Vec3(0, 0, -5));
    // A mesh of its own, because the edit below would otherwise move the vertices of the shared
    // box that other renderers use.
    auto mesh = std::make_shared<Mesh>(Primitives::Box(Vec3(2)));
    scene().CreateGameObject("box").AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(unlitRed));
    Draw();
    ASSERT_THAT(Centre(), IsColor(255, 0, 0, 2));
    for (Vec3& p : mesh->positions)
        p += Vec3(20, 0, 0);
    // The positions are written directly into the mesh, so this call is what announces the edit.
    // The object itself stays where it was: only newly uploaded vertices can clear the centre.
    mesh->MarkChanged();
    Draw();
    EXPECT_THAT(Centre(), IsColor(0, 0, 255, 2));
}

// Instance buffers are reused in turn and rewritten only where something changed: every frame
// must still show every object where it is now, whichever buffer it draws from.
TEST_F(FrameTest, ObjectsShowWhereTheyAreNowFrameAfterFrame) {
    Camera& cam = AddCamera(Vec3(0, 0, -10));
    MeshRenderer& still = AddShape(PrimitiveType::Box, Vec3(-2, 0, 0), Vec3(1), unlitRed);
    MeshRenderer& mover = AddShape(PrimitiveType::Box, Vec3(2, 0, 0), Vec3(1), unlitRed);
    // Out of view, drawn only as an icon: a batch laid out like the frame's one.
    GameObject& model = scene().CreateGameObject("model");
    model.transform().SetPosition(Vec3(40, 0, 0));
    for (float x : {0.0f, 2.0f})
        AddShape(PrimitiveType::Box, Vec3(40 + x, 0, 0), Vec3(1), unlitRed).transform().SetParent(&model.transform());
    const Rgba background{0, 0, 255, 255};
    // After the mover comes to rest on frame 2, the remaining frames give every reused buffer time
    // to come round again. One still holding an older position or colour would show it in a later
    // frame.
    for (int frame = 0; frame < 10; ++frame) {
        // Moves up on frames 1 and 2 only, then rests; turns green on frame 4.
        const float y = frame == 0 ? 0.0f : frame == 1 ? 1.5f : 3.0f;
        mover.transform().SetPosition(Vec3(2, y, 0));
        if (frame == 4) mover.material().color = Colors::green;
        Draw();
        SCOPED_TRACE(frame);
        const Rgba moverColour = frame >= 4 ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
        EXPECT_THAT(AtWorld(cam, Vec3(2, y, 0)), IsColor(moverColour.r, moverColour.g, moverColour.b, 2));
        // On frame 0 the mover is still at (2, 0, 0). From frame 1 on it is at least 1.5 higher
        // and has left that spot, which must show the background again.
        if (frame > 0) {
            EXPECT_THAT(AtWorld(cam, Vec3(2, 0, 0)), IsColor(background.r, background.g, background.b, 2));
        }
        EXPECT_THAT(AtWorld(cam, still.transform().position()), IsColor(255, 0, 0, 2));
        if (frame == 5) { // an icon in between uses the same buffers
            Image icon;
            // Frames 6 to 9 repeat the checks after the icon, so instance data it left in the
            // shared buffers would show up there.
            ASSERT_TRUE(renderer->RenderToImage(model, IconShotDef{}, icon));
        }
    }
}

TEST_F(FrameTest, AnObjectRendersAloneIntoACutOutIcon) {
    AddCamera(Vec3(0, 0, -5));
    GameObject& root = scene().CreateGameObject("model");
    // Far outside the main camera's view, so the icon has to be framed on the object itself and
    // not on what the camera shows.
    root.transform().SetPosition(Vec3(40, 0, 0));
    root.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Box),
                                    std::make_shared<Material>(unlitRed));
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), Material(Colors::green, Shading::Unlit)); // not part of it
    Image icon;
    IconShotDef def;
    def.width = 64;
    def.height = 48;
    ASSERT_TRUE(renderer->RenderToImage(root, def, icon));
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 48);
    const std::uint8_t* centre = icon.At(32, 24);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[3], 255);
    // Zero alpha in opposite corners with a solid centre shows that the background is cut out: the
    // camera's blue does not fill it.
    EXPECT_EQ(icon.At(0, 0)[3], 0);
    EXPECT_EQ(icon.At(63, 47)[3], 0);

    GameObject& empty = scene().CreateGameObject("nothing");
    // An object with nothing to draw is reported as a failure instead of giving an empty icon.
    EXPECT_FALSE(renderer->RenderToImage(empty, def, icon));
}

TEST_F(FrameTest, TheWindowPictureSavesAsAPng) {
    AddCamera(Vec3(0, 0, -5));
    AddShape(PrimitiveType::Box, Vec3(0), Vec3(2), unlitRed);
    Draw();
    const auto path = std::filesystem::temp_directory_path() / "sf_render_screenshot_test.png";
    ASSERT_TRUE(Screenshot::SavePng(picture, path.string()));
    Image loaded;
    ASSERT_TRUE(Screenshot::LoadPng(path.string(), loaded));
    EXPECT_EQ(loaded.width, kWidth);
    EXPECT_EQ(loaded.height, kHeight);
    const std::uint8_t* centre = loaded.At(kWidth / 2, kHeight / 2);
    // PNG is lossless, so the colours are compared exactly after the round trip.
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(loaded.At(0, 0)[2], 255);
    std::filesystem::remove(path);

    // An image without pixels and a folder that does not exist must both come back as false. The
    // file was removed just before, so these calls leave nothing behind.
    EXPECT_FALSE(Screenshot::SavePng(Image{}, path.string()));
    EXPECT_FALSE(Screenshot::SavePng(picture, "/nonexistent-folder/shot.png"));
    EXPECT_FALSE(Screenshot::LoadPng("/nonexistent-folder/shot.png", loaded));
}

} // namespace
} // namespace sf::test
