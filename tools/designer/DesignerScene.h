#pragma once
// The designer's one scene: light, ground and camera as the game scene has them, the level
// generator with the game's templates, the exporter, the themes, and the controller.

#include "tools/designer/DesignerController.h"

namespace sf {
class Scene;
}

namespace sf::designer {

class DesignerScene {
public:
    static constexpr const char* kName = "Designer";

    static void Build(Scene& scene, const DesignerOptions& options);
};

} // namespace sf::designer
