#pragma once
// A walk on open ground with one of the free controllers, for trying them by hand
// (stickforge --demo top-down | rotational): a character, crates to walk round, a camera that
// follows, and for the top-down controller its on-screen joystick.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sf {
class Scene;
}

namespace sf::game {

enum class ControllerDemo : std::uint8_t { TopDown, Rotational };

class ControllerDemoScene {
public:
    static constexpr const char* kSceneName = "Controller Demo";

    // "top-down" or "rotational"; nothing for any other name.
    [[nodiscard]] static std::optional<ControllerDemo> FromName(std::string_view name);
    static void Build(Scene& scene, ControllerDemo demo);
};

} // namespace sf::game
