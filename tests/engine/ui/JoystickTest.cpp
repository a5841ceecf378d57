/*
 * Checks that the on-screen stick turns a finger position into a direction and shows it with its
 * knob. The fixture builds the stick through UiFactory and fixes its dead zone, and the tests then
 * press, move and release in units of the stick's radius. They compare the direction read, the
 * knob's offset and whether the stick is held, including when a press misses it or it is hidden.
 */
#include "engine/ui/Joystick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace sf::ui::test {
namespace {

// A stick of 400 pixels across in the middle of the 1080 × 1920 screen: radius 200 about (540, 960).
class UiJoystickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        stick = &UiFactory::CreateJoystick(canvas->gameObject(), "Stick", 400.0f);
        // Set here so that the rows below do not depend on the default: (0.1, 0.1) has length 0.14
        // and reads as zero, 0.25 is past the limit.
        stick->deadZone = 0.2f;
        Frame();
    }
    // Radii from the centre to screen pixels: (0.5, 0) gives (640, 960).
    static Vec2 At(float x, float y) { return {540.0f + 200.0f * x, 960.0f + 200.0f * y}; }
    [[nodiscard]] Vec2 knob() const { return stick->handle.Get()->anchoredPosition(); }

    Joystick* stick = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiJoystickTest, ReportsDirectionAndHowFarTheKnobIsPushed) {
    struct Case {
        const char* what;
        Vec2 finger;   // in radii from the centre
        Vec2 expected; // the direction read
    };
    // (3, 4) has length 5 and is cut to length 1, giving (0.6, 0.8). Past the dead zone the value
    // is not stretched: 0.25 reads as 0.25.
    const Case cases[] = {
        {"half right", {0.5f, 0.0f}, {0.5f, 0.0f}},
        {"full up", {0.0f, 1.0f}, {0.0f, 1.0f}},
        {"down left", {-0.3f, -0.4f}, {-0.3f, -0.4f}},
        {"past the rim is full length", {3.0f, 4.0f}, {0.6f, 0.8f}},
        {"inside the dead zone", {0.1f, 0.1f}, {0.0f, 0.0f}},
        {"just past the dead zone", {0.0f, -0.25f}, {0.0f, -0.25f}},
    };
    // One press serves all rows, so the finger moves on from row to row without lifting.
    PressAt(At(0.0f, 0.0f));
    EXPECT_TRUE(stick->isHeld());
    ExpectNear(stick->direction(), {0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(At(c.finger.x, c.finger.y));
        ExpectNear(stick->direction(), c.expected);
        ExpectNear(knob(), c.expected * 200.0f * stick->handleRange); // the knob shows what is read
    }
}

TEST_F(UiJoystickTest, PressingOffCentreReadsAtOnceAndLiftingCentres) {
    PressAt(At(0.0f, 0.8f));
    ExpectNear(stick->direction(), {0.0f, 0.8f});
    ReleaseAt(At(0.0f, 0.8f));
    EXPECT_FALSE(stick->isHeld());
    ExpectNear(stick->direction(), {0.0f, 0.0f});
    ExpectNear(knob(), {0.0f, 0.0f});
}

TEST_F(UiJoystickTest, APressOutsideThePadDoesNotTakeTheStick) {
    // The pad spans x 340 .. 740 and y 760 .. 1160. Sliding into it later must not grab the stick.
    PressAt({100.0f, 100.0f});
    MoveTo(At(0.5f, 0.0f));
    EXPECT_FALSE(stick->isHeld());
    ExpectNear(stick->direction(), {0.0f, 0.0f});
}

TEST_F(UiJoystickTest, HidingTheStickWhileHeldLetsGo) {
    PressAt(At(1.0f, 0.0f));
    stick->gameObject().SetActive(false);
    // Read without running a frame: hiding itself has to reset the stick.
    ExpectNear(stick->direction(), {0.0f, 0.0f});
    EXPECT_FALSE(stick->isHeld());
}

} // namespace
} // namespace sf::ui::test
