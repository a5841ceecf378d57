#pragma once
// Drains the window system's events once per frame, before Input::BeginFrame:
// - mouse, touches (with the system's finger ids) and keys become raw input events, positions in
//   framebuffer pixels with the origin at the lower left; a resize reports the new screen size;
// - hidden, minimised or unfocused delivers OnApplicationPause(true) once, and (false) once
//   all three are over;
// - a close request or quit asks Application to quit.

#include "engine/core/Math.h"
#include "engine/platform/Window.h"

union SDL_Event;

namespace sf {

class PlatformEvents {
public:
    // Reports the window's framebuffer size to the input as the screen size.
    explicit PlatformEvents(const Window& window);

    void Pump();
    // Sleeps until an event comes or `milliseconds` pass, then pumps: for a window that is not
    // on screen, where there is nothing to draw.
    void PumpWaiting(int milliseconds);

    // Neither hidden nor minimised: something on screen to render to.
    [[nodiscard]] bool visible() const noexcept { return !hidden && !minimised; }
    [[nodiscard]] bool paused() const noexcept { return hidden || minimised || !focused; }

private:
    struct Scale {
        float x = 1.0f, y = 1.0f; // framebuffer pixels per screen unit
    };

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void RefreshSize();
    void SetPresence(bool& flag, bool value);
    [[nodiscard]] Vec2 FromScreenUnits(int x, int y) const noexcept;
    [[nodiscard]] Vec2 FromNormalised(float x, float y) const noexcept;

    const Window& window;
    PixelSize pixels;
    Scale scale;
    bool hidden = false;
    bool minimised = false;
    bool focused = true;
};

} // namespace sf
