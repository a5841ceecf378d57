/*
 * Turns SDL's event queue into input events, quit requests and pause notices. Pump and PumpWaiting
 * take events off the queue and pass them to Handle, which sends window events on to
 * HandleWindowEvent. Positions go through FromScreenUnits for the mouse or FromNormalised for
 * fingers, both resting on the sizes RefreshSize last stored. The three presence flags change only
 * through SetPresence, which reports just the flips of their combined pause state.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"

namespace sf {
namespace {

// The ranges rely on Key listing its letters, digits and function keys without gaps in SDL's
// order: SDLK_c is 2 past SDLK_a, so it gives Key::A + 2. Other keys yield nullopt, and Handle
// drops them.
std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // a phone's back button acts as Escape
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

} // namespace

// The window is held by reference and must outlive this object. If it is not open yet, its sizes
// read as zero and the input is told of a 0 by 0 screen.
PlatformEvents::PlatformEvents(const Window& target) : window(target) { RefreshSize(); }

void PlatformEvents::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void PlatformEvents::PumpWaiting(int milliseconds) {
    SDL_Event event;
    // The wait takes the event off the queue, so it must be handled here or be lost; after a
    // timeout there is no event to handle.
    if (SDL_WaitEventTimeout(&event, milliseconds)) Handle(event);
    Pump();
}

void PlatformEvents::Handle(const SDL_Event& event) {
    InputQueue& input = Input::events();
    switch (event.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: SetPresence(hidden, true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPresence(hidden, false); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat) break; // held keys are state, not a stream of presses
        if (const std::optional<Key> key = KeyOf(event.key.keysym.sym))
            event.type == SDL_KEYDOWN ? input.KeyDown(*key) : input.KeyUp(*key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive on their own; SDL's mouse echo of them would count them twice.
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        const std::optional<MouseButton> button = ButtonOf(event.button.button);
        if (!button) break;
        const Vec2 at = FromScreenUnits(event.button.x, event.button.y);
        event.type == SDL_MOUSEBUTTONDOWN ? input.MouseButtonDown(*button, at)
                                          : input.MouseButtonUp(*button, at);
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.MouseMove(FromScreenUnits(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
        input.PointerDown(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        input.PointerMove(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        input.PointerUp(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    default: break;
    }
}

void PlatformEvents::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != window.id()) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
    case SDL_WINDOWEVENT_SHOWN: SetPresence(hidden, false); break;
    case SDL_WINDOWEVENT_HIDDEN: SetPresence(hidden, true); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetPresence(minimised, true); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: SetPresence(minimised, false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetPresence(focused, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetPresence(focused, false); break;
    case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
    default: break;
    }
}

// Pixels and screen units can differ: 1080 pixels across 540 units give a scale of 2. A zero size,
// as from a closed window, sets the scale to 1 instead of dividing by zero.
void PlatformEvents::RefreshSize() {
    pixels = window.drawableSize();
    const PixelSize units = window.size();
    scale.x = units.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(units.width) : 1.0f;
    scale.y = units.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(units.height) : 1.0f;
    Input::events().ScreenSize(pixels.width, pixels.height);
}

// The flag is one of the members paused() reads, so comparing paused() before and after shows
// whether the change mattered. Losing focus pauses; minimising and restoring while still unfocused
// reports nothing; regaining focus then resumes.
void PlatformEvents::SetPresence(bool& flag, bool value) {
    const bool wasPaused = paused();
    flag = value;
    if (paused() == wasPaused) return;
    Application::SetPaused(paused());
    SceneManager::ApplicationPause(paused());
}

// SDL counts y down from the top, so it is flipped: at height 1920 and scale 2, y = 100 becomes
// 1920 - 200 = 1720.
Vec2 PlatformEvents::FromScreenUnits(int x, int y) const noexcept {
    const float height = static_cast<float>(pixels.height);
    return {static_cast<float>(x) * scale.x, height - static_cast<float>(y) * scale.y};
}

// Finger positions are fractions of the window, so the framebuffer size alone converts them,
// without scale: y = 0.25 at height 1920 becomes 1440.
Vec2 PlatformEvents::FromNormalised(float x, float y) const noexcept {
    return {x * static_cast<float>(pixels.width), (1.0f - y) * static_cast<float>(pixels.height)};
}

} // namespace sf
