#pragma once
// The engine's state in one object: the clock, input, scenes, physics settings, preferences, the
// sound device, the render settings and the application's facts. The executable makes one (a test
// makes one per test); while it lives, the static facades (Time, Input, SceneManager, Physics,
// Prefs, AudioBackend, Camera, Application, ...) forward to it. One at a time.

#include "engine/audio/AudioOutput.h"
#include "engine/core/Clock.h"
#include "engine/input/InputContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ApplicationState.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneContext.h"

namespace sf {

class Engine {
public:
    Engine();
    // Destroys the scenes first, while everything their objects use is still there.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Back to the state of a new engine: no scenes or registrations, time zero at scale 1, no
    // input or source, default settings, the store closed, no sound device opened yet.
    void Reset();

private:
    void Attach() noexcept;
    static void Detach() noexcept;

    Clock clock;
    InputContext input;
    PhysicsSettings physics;
    Preferences preferences;
    AudioOutput audio;
    RenderContext render;
    ApplicationState application;
    SceneContext scenes; // declared last: its objects go before what they use
};

} // namespace sf
