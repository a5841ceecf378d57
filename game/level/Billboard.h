#pragma once
// Keeps its object turned the way the main camera looks, after everything has moved this frame,
// so flat signs and hints read square-on from wherever the camera stands.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class Transform;
}

namespace sf::game {

class Billboard : public Component {
public:
    Ref<Transform> cam; // the main camera's transform, found at start; null leaves the object as it is

    void Start() override;
    void LateUpdate() override;
};

} // namespace sf::game
