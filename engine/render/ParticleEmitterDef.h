#pragma once
// What a particle effect emits: the "main settings" an effect's owner reads and tunes.

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/render/Keyframes.h"
#include "engine/render/Material.h"

#include <memory>

namespace sf {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    [[nodiscard]] float Pick() const noexcept; // uniform in [min, max], from the seeded source
};

enum class EmitterShape : std::uint8_t {
    Sphere, // from inside a ball of `radius`, outwards in every direction
    Cone,   // from a disc of `radius` across `coneAxis`, along it within `coneAngle`
};

enum class ParticleStopAction : std::uint8_t {
    None,
    Disable, // the object is deactivated when the effect ends
    Destroy, // the object is destroyed when the effect ends
};

struct ParticleEmitterDef {
    float duration = 1.0f; // seconds of one emission cycle, > 0
    bool looping = false;
    bool playOnAwake = true;           // plays whenever its object becomes active
    int burstCount = 10;               // particles at the start of each cycle, >= 0
    float emissionRate = 0.0f;         // particles per second during the cycle, >= 0
    FloatRange lifetime{0.5f, 1.0f};   // seconds, > 0
    FloatRange startSpeed{2.0f, 4.0f}; // scene units per second
    FloatRange startSize{0.2f, 0.4f};  // scene units across
    Color startColor = Colors::white;
    FloatCurve sizeOverLife{1.0f};              // times the start size, over normalised age
    ColorGradient colorOverLife{Colors::white}; // times the start colour, alpha included
    float gravity = 0.0f;                       // scene units per second squared, downwards
    float drag = 0.0f;                          // fraction of speed lost per second, [0, 1]
    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0.1f;     // scene units
    float coneAngle = 25.0f; // degrees from the cone's axis
    Vec3 coneAxis{0.0f, 0.0f, 1.0f}; // local direction of a cone, unit length; forward by default
    Vec3 shapeOffset{0.0f};          // local centre of the shape, scaled with the object
    int maxParticles = 128;  // alive at once; emission beyond it is dropped
    BlendMode blend = BlendMode::Transparent;
    std::shared_ptr<const Image> texture; // null: a soft round dot
    ParticleStopAction stopAction = ParticleStopAction::None;
};

} // namespace sf
