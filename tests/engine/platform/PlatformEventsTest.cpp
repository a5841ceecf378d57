/*
 * Checks how SDL events turn into engine input, pause notices and quit requests. Tests push
 * synthetic events onto SDL's queue, call Pump, and then compare either the raw input queue
 * rendered as text or the state of PlatformEvents and Application. The input queue, the scenes and
 * the application state are reached through static calls, so TearDown resets the engine between
 * tests. Constructing the pump already queues a screen size, which is why the input tests drain
 * once before they push anything.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace sf::test {
namespace {

// Appends every notice to a vector owned by the fixture. The pointer is used unchecked, so it must
// be set before the first pause.
class PauseRecorder : public Component {
public:
    std::vector<bool>* notices = nullptr;
    void OnApplicationPause(bool paused) override { notices->push_back(paused); }
};

// An offscreen window (540 x 960), its event pump, and a scene that records pause notices.
class PlatformEventsTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, because SDL reads the variable when its video starts.
        env.Set("SDL_VIDEODRIVER", "offscreen");
        ASSERT_TRUE(window.Open(WindowDef{}));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own opening events
        // The callback captures the fixture to hand over its notices vector, so it must not run
        // once the fixture is gone.
        SceneManager::Register("Main", [this](Scene& scene) {
            scene.CreateGameObject("recorder").AddComponent<PauseRecorder>().notices = &notices;
        });
        SceneManager::LoadScene("Main");
        SceneManager::EndFrame();
    }
    void TearDown() override { engine.Reset(); }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter dropped it and a negative
    // number on error, so only 1 will do. A failed assertion leaves this helper, not the calling
    // test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // The pump compares this id with its own window's and ignores window events that carry
        // another one.
        e.window.windowID = window.id();
        e.window.event = static_cast<Uint8>(id);
        return e;
    }
    // Coordinates are window pixels counted from the top left. The window id stays 0 here, as in
    // the motion, finger and key helpers, and the tests expect the pump to accept such events.
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, again counted from the top
    // left.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A repeat other than 0 marks a key-down that the keyboard repeats while the key is held.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }

    // The raw input events the pump produced, one per line.
    static std::string Drain() {
        // Clears the queue at the end, so each call reports only what arrived since the one
        // before. %g prints whole numbers without decimals, which keeps the expected text short:
        // "down 4242 (270,720)".
        std::string out;
        for (const InputEvent& e : Input::events().events()) {
            char line[96];
            const float x = e.position.x, y = e.position.y;
            switch (e.type) {
            case InputEventType::PointerDown:
                std::snprintf(line, sizeof line, "down %lld (%g,%g)", static_cast<long long>(e.pointerId),
                              double(x), double(y));
                break;
            case InputEventType::PointerMove:
                std::snprintf(line, sizeof line, "move %lld (%g,%g)", static_cast<long long>(e.pointerId),
                              double(x), double(y));
                break;
            case InputEventType::PointerUp:
                std::snprintf(line, sizeof line, "up %lld (%g,%g)", static_cast<long long>(e.pointerId),
                              double(x), double(y));
                break;
            case InputEventType::PointerCancel:
                std::snprintf(line, sizeof line, "cancel %lld", static_cast<long long>(e.pointerId));
                break;
            case InputEventType::MouseButtonDown:
                std::snprintf(line, sizeof line, "button%d down (%g,%g)", int(e.button), double(x),
                              double(y));
                break;
            case InputEventType::MouseButtonUp:
                std::snprintf(line, sizeof line, "button%d up (%g,%g)", int(e.button), double(x), double(y));
                break;
            case InputEventType::MouseMove:
                std::snprintf(line, sizeof line, "mouse (%g,%g)", double(x), double(y));
                break;
            case InputEventType::KeyDown: std::snprintf(line, sizeof line, "key%d down", int(e.key)); break;
            case InputEventType::KeyUp: std::snprintf(line, sizeof line, "key%d up", int(e.key)); break;
            case InputEventType::ScreenSize:
                std::snprintf(line, sizeof line, "screen %dx%d", e.width, e.height);
                break;
            }
            out += out.empty() ? "" : "; ";
            out += line;
        }
        Input::events().Clear();
        return out;
    }

    // Members go in reverse order: the engine first, then the window, and the environment gets its
    // old values back last, when no window depends on them.
    ScopedEnvironment env;
    Window window;
    std::vector<bool> notices;
    Engine engine;
};

TEST_F(PlatformEventsTest, StartsByReportingTheFramebufferAsTheScreen) {
    PlatformEvents events(window);
    // No Pump has run yet: the size is queued by the constructor.
    EXPECT_EQ(Drain(), "screen 540x960");
}

TEST_F(PlatformEventsTest, PointerPositionsArePixelsFromTheLowerLeft) {
    PlatformEvents events(window);
    Drain();
    // SDL's y grows downwards and the engine's upwards, so y becomes 960 - y: 20 gives 940 and 960
    // gives 0. Finger fractions are scaled to the window first: 0.5 x 540 = 270, and 960 - 0.25 x
    // 960 = 720.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Push(Motion(30, 960));
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 0));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0)); // a button the input has no name for
    Push(Finger(SDL_FINGERDOWN, 4242, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERMOTION, 4242, 1.0f, 1.0f));
    Push(Finger(SDL_FINGERUP, 4242, 1.0f, 1.0f));
    events.Pump();
    EXPECT_EQ(Drain(), "button0 down (10,940); mouse (30,0); button0 up (30,960); button1 down (0,960); "
                       "down 4242 (270,720); move 4242 (540,0); up 4242 (540,0)");
}

TEST_F(PlatformEventsTest, TheMouseEchoOfATouchIsDropped) {
    PlatformEvents events(window);
    Drain();
    Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // SDL marks mouse events it makes from a touch with this id. Without the filter one tap would
    // arrive both as a pointer and as a mouse button.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480, SDL_TOUCH_MOUSEID));
    Push(Motion(280, 480, SDL_TOUCH_MOUSEID));
    events.Pump();
    EXPECT_EQ(Drain(), "down 1 (270,480)");
}

TEST_F(PlatformEventsTest, KeysMapToTheEngineKeysAndRepeatsAreNotPresses) {
    PlatformEvents events(window);
    Drain();
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
    // Same key with the repeat flag set: the expected text still holds a single "down" for A.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a, 1));
    Push(KeyEvent(SDL_KEYUP, SDLK_a));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_z));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_9));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F12));
    // Keypad Enter is reported as Return and the back key below as Escape, so the expected text
    // names those two.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RALT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)); // not an engine key
    events.Pump();
    // Drain prints keys as enum numbers. Building the expected text from the enum keeps the test
    // valid if the numbers change.
    const auto key = [](Key k) { return std::to_string(static_cast<int>(k)); };
    EXPECT_EQ(Drain(), "key" + key(Key::A) + " down; key" + key(Key::A) + " up; key" + key(Key::Z) +
                           " down; key" + key(Key::Num9) + " down; key" + key(Key::F12) + " down; key" +
                           key(Key::Return) + " down; key" + key(Key::Escape) + " down; key" +
                           key(Key::RightAlt) + " down");
}

TEST_F(PlatformEventsTest, AResizeReportsTheNewScreenAndRescalesPointers) {
    PlatformEvents events(window);
    Drain();
    // SDL queues the resize events itself. They are pumped before the click is pushed, so the
    // click at y 100 is flipped against the new height: 400 - 100 = 300, where the old height
    // would give 860.
    SDL_SetWindowSize(SDL_GetWindowFromID(window.id()), 300, 400);
    events.Pump();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 100));
    events.Pump();
    EXPECT_EQ(Drain(), "screen 300x400; button0 down (0,300)");
}

TEST_F(PlatformEventsTest, PauseNoticesComeOncePerChangeWhateverTheCause) {
    PlatformEvents events(window);
    // Focus and minimising are separate causes, and the pause lasts until none is left: gaining
    // focus while minimised changes nothing. Steps two and three leave the state as it was, so six
    // events give only four notices.
    const std::vector<std::pair<SDL_WindowEventID, bool>> steps = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},   // paused
        {SDL_WINDOWEVENT_MINIMIZED, true},    // still paused: no second notice
        {SDL_WINDOWEVENT_FOCUS_GAINED, true}, // minimised still
        {SDL_WINDOWEVENT_RESTORED, false},    // resumed
        {SDL_WINDOWEVENT_HIDDEN, true},       // paused again
        {SDL_WINDOWEVENT_SHOWN, false},       // resumed
    };
    for (const auto& [id, paused] : steps) {
        Push(WindowEvent(id));
        events.Pump();
        EXPECT_EQ(events.paused(), paused) << id;
        EXPECT_EQ(Application::isPaused(), paused) << id;
    }
    EXPECT_EQ(notices, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(events.visible());
}

TEST_F(PlatformEventsTest, AMinimisedWindowIsNotVisibleButAnUnfocusedOneIs) {
    PlatformEvents events(window);
    // Losing focus pauses the application, as the steps above show, but visibility does not depend
    // on focus.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    events.Pump();
    EXPECT_TRUE(events.visible());
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    events.Pump();
    EXPECT_FALSE(events.visible());
}

TEST_F(PlatformEventsTest, EventsOfAnotherWindowAreIgnored) {
    PlatformEvents events(window);
    SDL_Event other = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Any id other than the window's own will do, since the fixture opens just one window.
    other.window.windowID = window.id() + 100;
    Push(other);
    events.Pump();
    EXPECT_FALSE(events.paused());
    EXPECT_TRUE(notices.empty());
}

TEST_F(PlatformEventsTest, ClosingTheWindowOrQuittingAsksTheApplicationToQuit) {
    for (const bool byClose : {true, false}) {
        // Clears the quit request left by the first round, without which the second would fail its
        // EXPECT_FALSE before pumping.
        engine.Reset();
        PlatformEvents events(window);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(byClose ? WindowEvent(SDL_WINDOWEVENT_CLOSE) : quit);
        EXPECT_FALSE(Application::isQuitRequested());
        events.Pump();
        EXPECT_TRUE(Application::isQuitRequested()) << (byClose ? "close" : "quit");
    }
}

} // namespace
} // namespace sf::test
