#pragma once
// Obstacles on a turning arm: the arm holds still until the level starts, then turns for ever.
// The remote switch that makes obstacles deadly removes the whole arm.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class Rotator;

class RotatingObstacle : public Component {
public:
    Ref<Rotator> rotator; // switched off until the level starts

    void Start() override;
    void OnDestroy() override;
    void StartTurning(int level);

private:
    EventToken levelStarted;
    bool listening = false;
};

} // namespace sf::game
