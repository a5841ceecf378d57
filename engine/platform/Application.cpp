#include "engine/platform/Application.h"

#include <SDL.h>

#include <cassert>
#include <csignal>

#include "engine/platform/ApplicationState.h"

namespace sf {
namespace {

ApplicationState* current = nullptr;

ApplicationState& State() {
    assert(current && "make an Engine before asking about the application");
    return *current;
}

// Written from signal handlers, so a plain lock-free flag.
volatile std::sig_atomic_t quitRequested = 0;

} // namespace

std::string_view Application::platform() noexcept { return SDL_GetPlatform(); }

const std::string& Application::version() noexcept { return State().version; }

const std::string& Application::contentFolder() noexcept { return State().contentFolder; }

const std::string& Application::dataFolder() noexcept { return State().dataFolder; }

std::string Application::executableFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

bool Application::isPaused() noexcept { return State().paused; }

void Application::SetVSync(bool enabled) noexcept { State().vsync = enabled; }

bool Application::vsync() noexcept { return State().vsync; }

void Application::Quit() noexcept { quitRequested = 1; }

bool Application::isQuitRequested() noexcept { return quitRequested != 0; }

void Application::SetVersion(std::string version) { State().version = std::move(version); }

void Application::SetContentFolder(std::string folder) { State().contentFolder = std::move(folder); }

void Application::SetDataFolder(std::string folder) { State().dataFolder = std::move(folder); }

void Application::SetPaused(bool paused) noexcept { State().paused = paused; }

void Application::Attach(ApplicationState* state) noexcept {
    current = state;
    quitRequested = 0;
}

} // namespace sf
