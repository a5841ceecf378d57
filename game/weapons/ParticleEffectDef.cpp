/*
 * Copies an effect description into an engine emitter, bounding values on the way. The particle
 * limit is worked out from the burst, rate and lifetime already bounded, so it has to come after
 * them.
 */
#include "game/weapons/ParticleEffectDef.h"

#include <algorithm>

namespace sf::game {
namespace {
constexpr float kMinSeconds = 0.05f;
constexpr int kMaxParticles = 512;
} // namespace

ParticleEmitterDef ParticleEffectDef::ToEmitter() const {
    ParticleEmitterDef e;
    e.duration = std::max(duration, kMinSeconds);
    e.looping = false;
    e.playOnAwake = true;
    e.burstCount = std::clamp(burstCount, 0, kMaxParticles);
    e.emissionRate = std::max(emissionRate, 0.0f);
    // The raised minimum is also the floor for the maximum: 0.8 and 0.5 become {0.8, 0.8}, and two
    // zeros become {0.05, 0.05}.
    const float life = std::max(lifetimeMin, kMinSeconds);
    e.lifetime = {life, std::max(lifetimeMax, life)};
    e.startSpeed = {speedMin, std::max(speedMax, speedMin)};
    e.startSize = {std::max(sizeMin, 0.0f), std::max(sizeMax, sizeMin)};
    e.startColor = startColor;
    e.sizeOverLife = FloatCurve::Linear(1.0f, std::max(endSize, 0.0f));
    // Solid for most of a particle's life, then the fade: soft-edged dots read pale otherwise.
    e.colorOverLife = {{0.0f, Colors::white}, {0.6f, Color(endColor.r, endColor.g, endColor.b, 1.0f)}, {1.0f, endColor}};
    e.gravity = gravity;
    e.drag = std::clamp(drag, 0.0f, 1.0f);
    e.shape = cone ? EmitterShape::Cone : EmitterShape::Sphere;
    e.radius = std::max(radius, 0.0f);
    e.coneAngle = std::clamp(coneAngle, 0.0f, 90.0f);
    e.coneAxis = Vec3s::up;
    e.shapeOffset = offset;
    // Room for the burst, for what the stream can have alive at once, and 8 to spare: a burst of
    // 10 at rate 8 with a longest life of 1.2 gives 10 + 9 + 8 = 27.
    e.maxParticles = std::clamp(e.burstCount + static_cast<int>(e.emissionRate * e.lifetime.max) + 8, 8, kMaxParticles);
    e.blend = additive ? BlendMode::Additive : BlendMode::Transparent;
    e.stopAction = ParticleStopAction::Destroy;
    return e;
}

} // namespace sf::game
