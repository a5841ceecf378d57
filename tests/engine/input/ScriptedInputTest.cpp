/*
 * Checks that a script of input steps, each due at a frame or a time, produces the same state as
 * the raw events it stands for. Play feeds a script into a queue frame by frame, PlayRaw runs
 * hand-written events, and both describe every frame as text so that whole runs can be compared.
 * The last test goes through the static Input front instead, where the script is installed as a
 * source and the engine's clock decides what is due.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/input/InputTestSupport.h"

namespace sf::test {
namespace {

// Touches come first and the parts are split by " | ", which lets tests cut out the touch list by
// searching for " |".
std::string Describe(const InputState& s) {
    return DescribeTouches(s) + " | space " +
           Edges(s.GetKey(Key::Space), s.GetKeyDown(Key::Space), s.GetKeyUp(Key::Space)) + " | " +
           std::to_string(s.screenWidth()) + "x" + std::to_string(s.screenHeight());
}

// Plays `script` for `frames` frames, with frame f at play time f * dt.
std::vector<std::string> Play(ScriptedInput& script, int frames, float dt = 0.1f) {
    InputState state;
    InputQueue queue;
    std::vector<std::string> out;
    // Frames count from 1, so AtFrame(1) is due in the first pass.
    for (int f = 1; f <= frames; ++f) {
        // Feeding comes before BeginFrame, which reads the queue; clearing it afterwards keeps
        // these events out of the next frame.
        script.Feed(queue, f, static_cast<float>(f) * dt);
        state.BeginFrame(queue);
        queue.Clear();
        out.push_back(Describe(state));
    }
    return out;
}

std::vector<std::string> PlayRaw(const std::vector<Frame>& frames) {
    InputState state;
    std::vector<std::string> out;
    for (const Frame& frame : frames) {
        RunFrame(state, frame);
        out.push_back(Describe(state));
    }
    return out;
}

TEST(ScriptedInput, GivesTheSameStateAsTheRawEventsItStandsFor) {
    // The drag covers (60,30) in 3 frames, so it moves by (20,10) in each of frames 3, 4 and 5
    // while other steps fire alongside. The tap at 0.75 s misses frame 7, at 0.7 s, and fires in
    // frame 8.
    ScriptedInput script;
    script.ScreenSize(AtFrame(1), 1080, 1920)
        .Press(AtFrame(2), {100, 100})
        .DragTo(AtFrame(3), {160, 130}, 3)
        .Press(AtFrame(4), {500, 500}, 1)
        .Release(AtFrame(7))
        .Tap(AtTime(0.75f), {20, 30}, 2) // frame 8 at 0.1 s a frame
        .KeyPress(AtFrame(8), Key::Space)
        .Release(AtFrame(9), 1);
    // One entry per frame, empty ones included. The pointer ids only need to tell pointers apart,
    // as the compared text shows the state's own finger ids.
    const std::vector<Frame> raw = {
        {{.type = InputEventType::ScreenSize, .width = 1080, .height = 1920}},
        {Down(0, {100, 100})},
        {Move(0, {120, 110})},
        {Move(0, {140, 120}), Down(1, {500, 500})},
        {Move(0, {160, 130})},
        {},
        {Up(0, {160, 130})},
        {Down(2, {20, 30}), Up(2, {20, 30}), KeyDown(Key::Space), KeyUp(Key::Space)},
        {Up(1, {500, 500})},
        {},
    };
    EXPECT_EQ(Play(script, static_cast<int>(raw.size())), PlayRaw(raw));
    EXPECT_TRUE(script.finished());
}

TEST(ScriptedInput, DragArrivesExactlyAndAReleaseStopsIt) {
    ScriptedInput script;
    // The drag would take frames 2 to 4 in steps of 10; the release in frame 3 comes after that
    // frame's step, so the finger lifts at (20,0).
    script.Press(AtFrame(1), {0, 0}).DragTo(AtFrame(2), {30, 0}, 3).Release(AtFrame(3));
    const auto frames = Play(script, 4);
    EXPECT_EQ(frames[1].substr(0, frames[1].find(" |")), "0 Moved (10,0) d(10,0)");
    EXPECT_EQ(frames[2].substr(0, frames[2].find(" |")), "0 Ended (20,0) d(10,0)");
    EXPECT_EQ(frames[3].substr(0, frames[3].find(" |")), ""); // the rest of the drag was dropped
    EXPECT_TRUE(script.finished());

    ScriptedInput whole;
    whole.Press(AtFrame(1), {0, 0}).DragTo(AtFrame(2), {1, 0}, 3);
    const auto full = Play(whole, 5);
    // Steps of a third cannot be added up exactly in floats, yet the last one must land on 1 and
    // not beside it.
    EXPECT_EQ(full[3].substr(0, full[3].find(" |")), "0 Moved (1,0) d(0.333333,0)");
    EXPECT_EQ(full[4].substr(0, full[4].find(" |")), "0 Stationary (1,0)");
}

TEST(ScriptedInput, StepsDueInThePastFireAtOnceInTheOrderAdded) {
    ScriptedInput script;
    script.KeyDown(AtTime(0.5f), Key::Space).KeyUp(AtTime(0.2f), Key::Space);
    EXPECT_FALSE(script.finished());
    // A first frame at one second: both are due and fire down first, as added; down then up in one
    // frame is a press that shows its release next frame.
    const auto frames = Play(script, 2, 1.0f);
    EXPECT_NE(frames[0].find("space HD-"), std::string::npos);
    EXPECT_NE(frames[1].find("space --U"), std::string::npos);
}

TEST(ScriptedInput, StepsThatMakeNoSenseAreIgnoredWithOneWarning) {
    int warnings = 0;
    Log::SetConsole(false);
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    ScriptedInput script;
    script.Press(AtFrame(1), {1, 1}, static_cast<int>(InputState::kMaxTouches)) // no such finger
        .DragTo(AtFrame(1), {5, 5}, 2, 3)                                    // finger 3 is not down
        .Release(AtFrame(1), 4)
        .Press(AtFrame(2), {1, 1})
        .Press(AtFrame(3), {2, 2}); // already down
    const auto frames = Play(script, 3);
    Log::SetListener({});
    Log::SetConsole(true);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(frames[0].substr(0, frames[0].find(" |")), "");
    // The second press of the finger changed nothing: the touch stays where the first one put it.
    EXPECT_EQ(frames[2].substr(0, frames[2].find(" |")), "0 Stationary (1,1)");
}

TEST(InputFront, FeedsItsSourceWithTheFrameClock) {
    Engine engine;
    ScriptedInput script;
    script.Press(AtFrame(2), {10, 10}).Release(AtFrame(3));
    Input::SetSource(&script);
    Input::events().KeyDown(Key::Escape); // the platform's events come along
    // As the frame loop does: input first, then the clock.
    Input::BeginFrame();
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // The clock still stands at frame 1 here, yet the press due at frame 2 arrives: input is fed
    // with the number of the frame about to begin.
    Input::BeginFrame();
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::frameCount(), 2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // BeginFrame leaves the shared queue empty.
    EXPECT_EQ(Input::events().size(), 0u);
    engine.Reset();
    Input::BeginFrame(); // detached: the release never comes, and nothing is listed
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

} // namespace
} // namespace sf::test
