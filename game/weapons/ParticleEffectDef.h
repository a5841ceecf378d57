#pragma once
// One tunable one-shot effect as a designer writes it in content/scenes/particles.json: a burst,
// an optional stream, and how its particles grow, fade and fall.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "engine/render/ParticleEmitterDef.h"

namespace sf::game {

struct ParticleEffectDef {
    std::string name = "Effect";
    float duration = 0.4f; // seconds of emission; the effect ends when its last particle dies
    int burstCount = 24;
    float emissionRate = 0.0f; // particles per second after the burst
    float lifetimeMin = 0.3f, lifetimeMax = 0.6f;
    float speedMin = 3.0f, speedMax = 7.0f;
    float sizeMin = 0.15f, sizeMax = 0.35f;
    float endSize = 0.2f; // times the start size at the end of a particle's life
    Color startColor = Colors::white;
    Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float gravity = 0.0f;
    float drag = 0.0f;
    float radius = 0.1f;
    bool cone = false; // upwards within coneAngle instead of every direction
    float coneAngle = 25.0f;
    Vec3 offset{0.0f}; // where the particles start, from the effect's place, in its own (scaled) units
    bool additive = false; // glows; vanishes over the pale road, so off by default

    void Fields(JsonFields& f) {
        f.Field("name", name);
        f.Field("duration", duration);
        f.Field("burstCount", burstCount);
        f.Field("emissionRate", emissionRate);
        f.Field("lifetimeMin", lifetimeMin);
        f.Field("lifetimeMax", lifetimeMax);
        f.Field("speedMin", speedMin);
        f.Field("speedMax", speedMax);
        f.Field("sizeMin", sizeMin);
        f.Field("sizeMax", sizeMax);
        f.Field("endSize", endSize);
        f.Field("startColor", startColor);
        f.Field("endColor", endColor);
        f.Field("gravity", gravity);
        f.Field("drag", drag);
        f.Field("radius", radius);
        f.Field("cone", cone);
        f.Field("coneAngle", coneAngle);
        f.Field("offset", offset);
        f.Field("additive", additive);
    }

    // The engine emitter: one cycle, then the object destroys itself. Out-of-range values are
    // brought into range so a mistyped file cannot make an effect that never ends.
    [[nodiscard]] ParticleEmitterDef ToEmitter() const;
};

} // namespace sf::game
