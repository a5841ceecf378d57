/*
 * Checks how raw events, fed one frame at a time, become the touches, key edges, mouse state and
 * screen size that a game reads. Two tables drive most of it: one lists touches as text after each
 * frame, the other lists held, down and up flags for keys and mouse buttons alike. A single
 * InputState lives through all frames of a case, because what one frame shows depends on the
 * frames before it. The remaining tests cover the touch limit, indices out of range, the mouse,
 * screen sizes and Reset.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/input/InputTestSupport.h"

namespace sf::test {
namespace {

// One scenario: the raw events of each frame and the touch list they must lead to.
struct PhaseCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // An empty entry is a frame without events; it still advances phases, as from Began to
    // Stationary.
    std::vector<Frame> frames;
    std::vector<std::string> expected; // DescribeTouches after each frame
};

// Finger ids are the state's own small numbers, not the raw pointer ids: pointer 7 shows as 0. A
// touch is listed as Began for one frame even if it also lifts in that frame, and its end shows in
// the next one: Down and Up at (30,40) together give "0 Began", then "0 Ended", then nothing. The
// delta is measured from the previous frame's position, so moves to (1,0) and (3,4) within one
// frame give d(3,4).
const PhaseCase kPhaseCases[] = {
    {"PressHoldMoveRelease",
     {{Down(7, {10, 20})}, {}, {Move(7, {15, 20})}, {Up(7, {15, 20})}, {}},
     {"0 Began (10,20)", "0 Stationary (10,20)", "0 Moved (15,20) d(5,0)", "0 Ended (15,20)", ""}},
    {"MoveAndReleaseInOneFrame",
     {{Down(7, {10, 20})}, {Move(7, {12, 24}), Up(7, {13, 25})}, {}},
     {"0 Began (10,20)", "0 Ended (13,25) d(3,5)", ""}},
    {"MovesWithinAFrameAddUp",
     {{Down(7, {0, 0})}, {Move(7, {1, 0}), Move(7, {3, 4})}},
     {"0 Began (0,0)", "0 Moved (3,4) d(3,4)"}},
    {"MovedBackToWhereItWasIsStationary",
     {{Down(7, {5, 5})}, {Move(7, {9, 9}), Move(7, {5, 5})}},
     {"0 Began (5,5)", "0 Stationary (5,5)"}},
    {"TapWithinOneFrameEndsInTheNext",
     {{Down(1, {30, 40}), Up(1, {30, 40})}, {}, {}},
     {"0 Began (30,40)", "0 Ended (30,40)", ""}},
    {"DragWithinTheFirstFrameBeginsWhereItIsNow",
     {{Down(1, {0, 0}), Move(1, {8, 0}), Up(1, {9, 0})}, {}},
     {"0 Began (9,0)", "0 Ended (9,0)"}},
    {"Cancel", {{Down(1, {1, 1})}, {Cancel(1)}, {}}, {"0 Began (1,1)", "0 Canceled (1,1)", ""}},
    {"CancelInTheFirstFrame", {{Down(1, {1, 1}), Cancel(1)}, {}}, {"0 Began (1,1)", "0 Canceled (1,1)"}},
    {"TwoFingersKeepOrderAndIds",
     {{Down(100, {1, 1})},
      {Down(200, {2, 2}), Move(100, {1, 3})},
      {Up(100, {1, 3})},
      {},
      {Down(300, {3, 3})}},
     {"0 Began (1,1)", "0 Moved (1,3) d(0,2); 1 Began (2,2)", "0 Ended (1,3); 1 Stationary (2,2)",
      "1 Stationary (2,2)", "1 Stationary (2,2); 0 Began (3,3)"}},
    {"PointerReusedInTheFrameItLiftsIsANewTouch",
     {{Down(5, {1, 1})}, {Up(5, {1, 1}), Down(5, {4, 4})}, {}},
     {"0 Began (1,1)", "0 Ended (1,1); 1 Began (4,4)", "1 Stationary (4,4)"}},
    {"SecondTapOfThePointerInOneFrame",
     {{Down(5, {1, 1}), Up(5, {1, 1}), Down(5, {2, 2}), Up(5, {2, 2})}, {}, {}},
     {"0 Began (1,1); 1 Began (2,2)", "0 Ended (1,1); 1 Ended (2,2)", ""}},
    {"EventsOfUnknownPointersAreIgnored", {{Move(9, {1, 1}), Up(9, {1, 1}), Cancel(9)}}, {""}},
    {"SecondDownOfALivePointerIsIgnored",
     {{Down(5, {1, 1})}, {Down(5, {7, 7})}},
     {"0 Began (1,1)", "0 Stationary (1,1)"}},
    {"MouseIsTheFirstTouch",
     {{MouseDown({10, 10})}, {MouseMove({20, 10})}, {}, {MouseUp({20, 12})}, {}},
     {"0 Began (10,10)", "0 Moved (20,10) d(10,0)", "0 Stationary (20,10)", "0 Ended (20,12) d(0,2)", ""}},
    {"MouseClickWithinOneFrame",
     {{MouseDown({10, 10}), MouseUp({10, 10})}, {}},
     {"0 Began (10,10)", "0 Ended (10,10)"}},
    {"MouseWhileAFingerIsDownIsNoTouch",
     {{Down(1, {5, 5})}, {MouseDown({50, 50})}, {MouseMove({60, 60}), MouseUp({60, 60})}},
     {"0 Began (5,5)", "0 Stationary (5,5)", "0 Stationary (5,5)"}},
    {"FingerWhileTheMouseIsDownComesSecond",
     {{MouseDown({10, 10})}, {Down(1, {5, 5})}, {MouseUp({10, 10})}, {}},
     {"0 Began (10,10)", "0 Stationary (10,10); 1 Began (5,5)", "0 Ended (10,10); 1 Stationary (5,5)",
      "1 Stationary (5,5)"}},
    {"MouseMoveWithoutButtonIsNoTouch",
     {{MouseMove({10, 10})}, {MouseDown({10, 10}, MouseButton::Right)}},
     {"", ""}},
};

class TouchPhases : public testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheRawEvents) {
    const PhaseCase& c = GetParam();
    // The loop below indexes both lists with the same i, so a table row with uneven lists must
    // stop here.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    InputState state;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        RunFrame(state, c.frames[i]);
        EXPECT_EQ(DescribeTouches(state), c.expected[i]) << "after frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(InputState, TouchPhases, testing::ValuesIn(kPhaseCases),
                         [](const testing::TestParamInfo<PhaseCase>& param) { return param.param.name; });

TEST(InputStateTouches, FingersBeyondTheLimitAreIgnoredForTheirWholeLife) {
    int warnings = 0;
    Log::SetConsole(false);
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    InputState state;
    Frame downs;
    // Ids run from 0 to kMaxTouches + 1, which is two fingers more than fit; both refusals
    // together may give only one warning.
    for (int id = 0; id <= static_cast<int>(InputState::kMaxTouches) + 1; ++id)
        downs.push_back(Down(id, {1, 1}));
    RunFrame(state, downs);
    Log::SetListener({});
    Log::SetConsole(true);
    ASSERT_EQ(state.touchCount(), static_cast<int>(InputState::kMaxTouches));
    EXPECT_EQ(warnings, 1);

    // The extra finger was never tracked: lifting a tracked one does not let its later events in.
    const std::int64_t extra = static_cast<std::int64_t>(InputState::kMaxTouches);
    RunFrame(state, {Up(0, {1, 1})});
    RunFrame(state, {Move(extra, {9, 9})});
    EXPECT_EQ(state.touchCount(), static_cast<int>(InputState::kMaxTouches) - 1);
    // A move of the refused finger that got through would show as (9,9) here.
    for (int i = 0; i < state.touchCount(); ++i) EXPECT_EQ(state.GetTouch(i).position, Vec2(1, 1));
}

TEST(InputStateTouches, AFingerMayGoDownInTheFrameAnotherShowsItsEnd) {
    const int max = static_cast<int>(InputState::kMaxTouches);
    InputState state;
    Frame taps;
    for (int id = 0; id < max; ++id) taps.push_back(Down(id, {1, 1}));
    for (int id = 0; id < max; ++id) taps.push_back(Up(id, {1, 1}));
    // All touches begin here; their ends are held back to the next frame, where the same taps come
    // again.
    RunFrame(state, taps);
    for (int frame = 0; frame < 3; ++frame) { // ten taps a frame: ten ending while ten begin
        RunFrame(state, taps);
        // Ends carried over from the frame before are listed ahead of the new touches, so the list
        // can hold twice the limit for a frame.
        ASSERT_EQ(state.touchCount(), 2 * max);
        EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
        EXPECT_EQ(state.GetTouch(2 * max - 1).phase, TouchPhase::Began);
    }
}

TEST(InputStateTouches, IndexOutsideTheListGivesNoTouch) {
    InputState state;
    RunFrame(state, {Down(1, {1, 1})});
    // An index out of range is answered with a touch whose finger id is -1, on either side of the
    // list.
    EXPECT_EQ(state.GetTouch(-1).fingerId, -1);
    EXPECT_EQ(state.GetTouch(1).fingerId, -1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
}

// Keys and mouse buttons share one rule; each case runs for both.
struct EdgeCase {
    const char* name;
    std::vector<std::vector<bool>> frames; // per frame: presses (true) and releases (false) in order
    std::vector<std::string> expected;     // per frame: held, down, up as "HDU" with '-' for false
};

// A release in the same frame as its press is held back, so {true, false} gives "HD-" and then
// "--U". If another press follows within the frame, the button simply stays held and no release
// shows. A button already held that is released and pressed again reports both edges at once,
// "HDU".
const EdgeCase kEdgeCases[] = {
    {"PressHoldRelease", {{true}, {}, {false}, {}}, {"HD-", "H--", "--U", "---"}},
    {"PressAndReleaseInOneFrame", {{true, false}, {}, {}}, {"HD-", "--U", "---"}},
    {"PressReleasePressInOneFrameStaysHeld", {{true, false, true}, {}}, {"HD-", "H--"}},
    {"ReleaseThenPressInOneFrameAfterHolding", {{true}, {false, true}, {}}, {"HD-", "HDU", "H--"}},
    {"RepeatedPressIsOneEdge", {{true}, {true}, {true, true}}, {"HD-", "H--", "H--"}},
    {"ReleaseWithoutPressIsNothing", {{false}, {}}, {"---", "---"}},
};

// Both tests of this fixture run for every row, so a new row must hold for keys and mouse buttons
// alike.
class ButtonEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(ButtonEdges, KeysFollowTheRule) {
    const EdgeCase& c = GetParam();
    InputState state;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        Frame frame;
        for (bool press : c.frames[i]) frame.push_back(press ? KeyDown(Key::Space) : KeyUp(Key::Space));
        frame.push_back(KeyDown(Key::Z)); // another key never disturbs this one
        RunFrame(state, frame);
        EXPECT_EQ(Edges(state.GetKey(Key::Space), state.GetKeyDown(Key::Space), state.GetKeyUp(Key::Space)),
                  c.expected[i])
            << "after frame " << i + 1;
    }
}

TEST_P(ButtonEdges, MouseButtonsFollowTheRule) {
    const EdgeCase& c = GetParam();
    InputState state;
    // The right button makes no touch, which keeps this test to the button rule alone.
    const MouseButton b = MouseButton::Right;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        Frame frame;
        for (bool press : c.frames[i]) frame.push_back(press ? MouseDown({1, 1}, b) : MouseUp({1, 1}, b));
        RunFrame(state, frame);
        EXPECT_EQ(Edges(state.GetMouseButton(b), state.GetMouseButtonDown(b), state.GetMouseButtonUp(b)),
                  c.expected[i])
            << "after frame " << i + 1;
        // Events of one button must not set another.
        EXPECT_FALSE(state.GetMouseButton(MouseButton::Left));
    }
}

INSTANTIATE_TEST_SUITE_P(InputState, ButtonEdges, testing::ValuesIn(kEdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& param) { return param.param.name; });

TEST(InputStateMouse, LeftButtonIsAButtonAsWellAsATouch) {
    InputState state;
    RunFrame(state, {Down(1, {5, 5}), MouseDown({50, 60})});
    EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(state.touchCount(), 1); // the finger only: the mouse came while it was down
    EXPECT_EQ(state.mousePosition(), Vec2(50, 60));
    // The left button went down while a finger was on the screen, so it made no touch, yet it is
    // still held as a button and the position follows the mouse.
    RunFrame(state, {MouseMove({70, 80})});
    EXPECT_EQ(state.mousePosition(), Vec2(70, 80));
    EXPECT_TRUE(state.GetMouseButton(MouseButton::Left));
}

TEST(InputStateScreen, DefaultsToTheWindowAndIgnoresEmptySizes) {
    InputState state;
    EXPECT_EQ(state.screenWidth(), InputState::kDefaultScreenWidth);
    EXPECT_EQ(state.screenHeight(), InputState::kDefaultScreenHeight);
    RunFrame(state, {{.type = InputEventType::ScreenSize, .width = 1080, .height = 1920}});
    // One empty side voids the whole event: the height of 500 is not taken either, and 1080 by
    // 1920 stays.
    RunFrame(state, {{.type = InputEventType::ScreenSize, .width = 0, .height = 500}});
    EXPECT_EQ(state.screenWidth(), 1080);
    EXPECT_EQ(state.screenHeight(), 1920);
}

TEST(InputStateReset, ForgetsEverything) {
    InputState state;
    // A touch, a key and a button are all left held, so that each would still show if Reset missed
    // it.
    RunFrame(state, {Down(1, {5, 5}), KeyDown(Key::A), MouseDown({1, 1}, MouseButton::Middle)});
    state.Reset();
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.GetKey(Key::A));
    EXPECT_FALSE(state.GetMouseButton(MouseButton::Middle));
}

} // namespace
} // namespace sf::test
