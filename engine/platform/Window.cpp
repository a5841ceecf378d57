#include "engine/platform/Window.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/DisplayCheck.h"
#include "engine/core/DriverAllocations.h"

namespace sf {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool vsync = false;
    std::string driver;
};

namespace {

void RequestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// A software GL driver allocates its binning memory anew every frame and frees it after the
// frame; by default glibc hands that back to the kernel at once, so every frame faults it in
// again. Keeping up to this much freed heap lets the next frame reuse it.
void KeepFrameMemory() {
#if defined(__GLIBC__)
    constexpr int kRetainedBytes = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kRetainedBytes);
#endif
}

} // namespace

Window::Window() : impl(std::make_unique<Impl>()) {}

Window::~Window() { Close(); }

WindowOpenResult Window::Open(const WindowDef& def) {
    Close();
    const DriverAllocations driverAllocations; // SDL's video and the driver keep these until exit
    // Quit signals are the engine's (QuitSignals); SDL must not take SIGINT and SIGTERM over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {WindowError::VideoUnavailable, SDL_GetError()};
    impl->videoStarted = true;
    const char* chosen = SDL_GetCurrentVideoDriver();
    impl->driver = chosen ? chosen : "";
    if (DisplayCheck::Evaluate(impl->driver, SDL_GetHint(SDL_HINT_VIDEODRIVER)) == DisplayStatus::Missing) {
        Close();
        return {WindowError::NoDisplay, "SDL found no display and chose its offscreen driver"};
    }

    RequestGlesContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    def.width, def.height, flags);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        WindowOpenResult failed{WindowError::CreateFailed, SDL_GetError()};
        Close();
        return failed;
    }
    SetVSync(def.vsync);
    KeepFrameMemory();
    return {};
}

void Window::Close() {
    if (impl->context) SDL_GL_DeleteContext(impl->context);
    if (impl->window) SDL_DestroyWindow(impl->window);
    if (impl->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *impl = Impl{};
}

bool Window::IsOpen() const noexcept { return impl->context != nullptr; }

PixelSize Window::size() const {
    PixelSize out;
    if (impl->window) SDL_GetWindowSize(impl->window, &out.width, &out.height);
    return out;
}

PixelSize Window::drawableSize() const {
    PixelSize out;
    if (impl->window) SDL_GL_GetDrawableSize(impl->window, &out.width, &out.height);
    return out;
}

std::uint32_t Window::id() const { return impl->window ? SDL_GetWindowID(impl->window) : 0; }

const std::string& Window::videoDriver() const noexcept { return impl->driver; }

bool Window::SetVSync(bool enabled) {
    if (!impl->context) return false;
#ifdef __EMSCRIPTEN__
    // A page's frames keep to the display's: without its pace the loop runs on timers, drawing
    // frames nobody sees while the browser's own frames, and every other page's, starve.
    enabled = true;
#endif
    // Not every driver can wait for the display (offscreen cannot); then frames run free.
    impl->vsync = enabled && SDL_GL_SetSwapInterval(1) == 0;
    if (!enabled) SDL_GL_SetSwapInterval(0);
    return impl->vsync;
}

bool Window::vsync() const noexcept { return impl->vsync; }

void Window::SwapBuffers() {
    if (impl->window) SDL_GL_SwapWindow(impl->window);
}

} // namespace sf
