/*
 * Owns the engine's state and lends it to the static facades, which get pointers to its members.
 * The constructor attaches them and the destructor detaches them in reverse order, once the
 * scenes, preferences and sound device are shut down. Reset does the same shutdown but keeps the
 * engine attached.
 */
#include "engine/runtime/Engine.h"

#include <cassert>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"

namespace sf {
namespace {

const Engine* running = nullptr;

} // namespace

Engine::Engine() {
    assert(!running && "one Engine at a time");
    running = this;
    Attach();
    SystemInfo::Measure();
}

Engine::~Engine() {
    // Must come before Detach: objects going away may still use the facades.
    scenes.Clear();
    preferences.Close();
    audio.Install(nullptr);
    Detach();
    running = nullptr;
}

void Engine::Reset() {
    scenes.Clear();
    preferences.Close();
    audio.Install(nullptr);
    // Assigned in place, so the addresses the facades hold stay the same.
    clock = Clock{};
    input = InputContext{};
    physics.Reset();
    render = RenderContext{};
    application = ApplicationState{};
    Attach();
    SystemInfo::Measure();
}

void Engine::Attach() noexcept {
    Time::Attach(&clock);
    Input::Attach(&input);
    Physics::Attach(&physics);
    Prefs::Attach(&preferences);
    AudioBackend::Attach(&audio);
    RenderContext::Attach(&render);
    Application::Attach(&application);
    SceneManager::Attach(&scenes);
}

void Engine::Detach() noexcept {
    SceneManager::Attach(nullptr);
    Application::Attach(nullptr);
    RenderContext::Attach(nullptr);
    AudioBackend::Attach(nullptr);
    Prefs::Attach(nullptr);
    Physics::Attach(nullptr);
    Input::Attach(nullptr);
    Time::Attach(nullptr);
}

} // namespace sf
