// The engine showcase program as a user runs it, in a real window (under Xvfb in CI).

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Screenshot.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramRun.h"

namespace sf::test {
namespace {

// Takes a picture with the real program and samples single pixels from it. The fixed step and seed
// in Shot keep runs alike, so a pixel can be compared with a known colour.
class EngineShowcaseTest : public TempFolderTest {
protected:
    // The last of `frames` frames of the program run with `extra` flags; fails the test without one.
    Image Shot(std::vector<std::string> extra, int frames) {
        const std::string shot = (folder / "shot.png").string();
        // Sixty frames at this step make about one second of scene time, however fast the machine
        // draws.
        std::vector<std::string> args = {"--frames", std::to_string(frames), "--fixed-dt", "0.0166667", "--seed", "1",
                                         "--screenshot", shot, "--data-dir", dataDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Having no value, SDL_VIDEODRIVER is removed from the child's environment. An inherited
        // setting could otherwise choose a driver that opens no real window.
        const ProgramResult result = RunProgram(
            {.args = args, .program = SF_ENGINE_SHOWCASE_PATH, .environment = {{"SDL_VIDEODRIVER", std::nullopt}}});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        Image picture;
        EXPECT_TRUE(Screenshot::LoadPng(shot, picture)) << "no PNG at " << shot;
        return picture;
    }
};

// One pixel to sample, with the colour it should be near.
struct Place {
    const char* what;
    int x, y;
    int r, g, b;   // the colour expected there
    // Flat panels get 12, while lit shapes get 40 because shading varies more. A red of 235 with
    // tolerance 16 passes from 219 to 251.
    int tolerance; // per channel
};

void ExpectColours(const Image& picture, std::initializer_list<Place> places) {
    for (const Place& p : places) {
        // The coordinates are used as they are, so callers assert the picture size first.
        const std::uint8_t* px = picture.At(p.x, p.y);
        EXPECT_NEAR(px[0], p.r, p.tolerance) << p.what;
        EXPECT_NEAR(px[1], p.g, p.tolerance) << p.what;
        EXPECT_NEAR(px[2], p.b, p.tolerance) << p.what;
    }
}

// Not a golden image: each place only has to show the colour of what stands there.
TEST_F(EngineShowcaseTest, TheShowcaseShowsEachFeatureWhereItsLayoutPutsIt) {
    // Without a display the test is reported as skipped, not failed.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    const Image picture = Shot({}, 60);
    // ASSERT ends the test here if no picture of the right size came back, before a pixel outside
    // it could be read.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    ExpectColours(picture, {
                               {"header panel", 28, 110, 30, 40, 90, 12},
                               {"footer panel", 500, 780, 30, 40, 90, 12},
                               {"red button", 430, 870, 235, 60, 50, 16},
                               {"green fill bar", 250, 705, 80, 220, 120, 16},
                               {"sky gradient", 270, 200, 184, 226, 255, 30},
                               {"lit red box", 110, 620, 255, 65, 54, 40},
                               {"lit blue sphere", 270, 600, 48, 141, 255, 40},
                               {"icon rendered from a model", 175, 845, 52, 155, 250, 40},
                           });
}

TEST_F(EngineShowcaseTest, ThePlainEngineSceneShowsItsPrimitivesOnTheGround) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    // Ten frames are about a sixth of a second of scene time.
    const Image picture = Shot({"--engine"}, 10);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    ExpectColours(picture, {
                               {"sky", 270, 100, 0, 163, 255, 30},
                               {"ground plane", 270, 800, 255, 254, 239, 20},
                               {"red box", 90, 480, 213, 75, 51, 40},
                               {"blue sphere", 270, 440, 67, 154, 255, 40},
                               {"yellow capsule", 450, 430, 200, 157, 32, 40},
                               {"green cone", 270, 600, 89, 220, 131, 40},
                           });
}

} // namespace
} // namespace sf::test
