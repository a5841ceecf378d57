#pragma once
// A shatter effect: a model cut into pieces in advance, each a kinematic body until Expode
// throws them apart with a spin; every piece then shrinks away and is destroyed.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace sf {
class Rigidbody;
}

namespace sf::game {

class FractureObstacle : public Component {
public:
    static constexpr float kBlastDepth = 1.2f;   // world units below the object the blast comes from
    static constexpr float kBlastRadius = 20.0f; // world units
    static constexpr float kSpin = 2000.0f; // times a random point of the unit sphere, radians per second

    std::vector<Ref<Rigidbody>> rigidbodies; // the pre-cut pieces
    float breakeForce = 2500.0f;             // newtons at the blast centre

    // Detaches the object and blows its pieces apart.
    void Expode();
};

} // namespace sf::game
