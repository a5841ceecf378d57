/*
 * Static calls read and write the one ApplicationState set by Attach, while the quit request is a
 * separate flag. Attach must come before any call that uses the state; platform, executableFolder,
 * Quit and isQuitRequested work without it. The strings returned by reference live in that state
 * and last no longer than it does.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cassert>
#include <csignal>

#include "engine/platform/ApplicationState.h"

namespace sf {
namespace {

ApplicationState* current = nullptr;

ApplicationState& Current() {
    // Compiled out under NDEBUG, so callers must keep the order themselves.
    assert(current && "make an Engine before asking about the application");
    return *current;
}

// Written from signal handlers, so a plain lock-free flag.
volatile std::sig_atomic_t quitRequested = 0;

} // namespace

ApplicationState& Application::State() noexcept { return Current(); }

std::string_view Application::platform() noexcept { return SDL_GetPlatform(); }

const std::string& Application::version() noexcept { return Current().version; }

const std::string& Application::contentFolder() noexcept { return Current().contentFolder; }

const std::string& Application::dataFolder() noexcept { return Current().dataFolder; }

std::string Application::executableFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    // SDL hands over ownership of the path, so it is copied before being freed.
    std::string folder(path);
    SDL_free(path);
    return folder;
}

bool Application::isPaused() noexcept { return Current().paused; }

void Application::SetVSync(bool enabled) noexcept { Current().vsync = enabled; }

bool Application::vsync() noexcept { return Current().vsync; }

void Application::SetInteractive() noexcept { Current().interactive = true; }

bool Application::isInteractive() noexcept { return Current().interactive; }

// Only raises the flag; it stays up until the next Attach.
void Application::Quit() noexcept { quitRequested = 1; }

bool Application::isQuitRequested() noexcept { return quitRequested != 0; }

void Application::SetVersion(std::string version) { Current().version = std::move(version); }

void Application::SetContentFolder(std::string folder) { Current().contentFolder = std::move(folder); }

void Application::SetDataFolder(std::string folder) { Current().dataFolder = std::move(folder); }

void Application::SetPaused(bool paused) noexcept { Current().paused = paused; }

void Application::Attach(ApplicationState* state) noexcept {
    current = state;
    // A request left from an earlier engine would end the new run at once. It also means a Quit
    // made before Attach is dropped.
    quitRequested = 0;
}

} // namespace sf
