#pragma once
// The engine's plain scene, shown by engine_showcase --engine: a camera filmed through the camera
// rig, a sun, a ground plane and a few primitives, so a window shows that the engine draws.

#include <string_view>

namespace sf {

class Scene;

class EngineScene {
public:
    static constexpr std::string_view kName = "Engine";

    static void Build(Scene& scene);
};

} // namespace sf
