#pragma once
// A billboard particle effect simulated on the CPU each frame in world space, with the seeded
// random source (same seed, same particles). The whole effect scales with its object: sizes,
// speeds, gravity and the emitter's radius are multiplied by the largest axis of its world
// scale. Particle memory is reserved when it plays: a running effect allocates nothing.

#include "engine/core/Math.h"
#include "engine/render/ParticleEmitterDef.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace sf {

struct Particle {
    Vec3 position{0.0f}; // world
    float age = 0.0f;    // seconds
    Vec3 velocity{0.0f}; // world units per second
    float lifetime = 1.0f;
    float size = 1.0f; // at birth, scale applied
    Color color;       // at birth
};

class ParticleSystem : public Component {
public:
    ParticleEmitterDef main; // edits apply to particles emitted afterwards

    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleEmitterDef& def) : main(def) {}

    // Starts a cycle (with its burst) unless one is running.
    void Play();
    // Stops emitting; the particles alive live out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { alive.clear(); }
    // The start colour of the particles alive now and of those still to come: an effect
    // recoloured right after it was launched shows the colour from its first burst.
    void Tint(const Color& color);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `seconds`: emission, motion, deaths, the stop action when it ends.
    void Simulate(float seconds);

    // Emitting, or particles still alive.
    [[nodiscard]] bool isPlaying() const noexcept { return emitting || !alive.empty(); }
    [[nodiscard]] bool isEmitting() const noexcept { return emitting; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(alive.size()); }
    [[nodiscard]] float time() const noexcept { return cycleTime; } // seconds into the cycle
    [[nodiscard]] float duration() const noexcept { return main.duration; }
    // From Play until the last particle is dead at the latest, for a non-looping effect.
    [[nodiscard]] float totalDuration() const noexcept { return main.duration + main.lifetime.max; }
    [[nodiscard]] std::span<const Particle> particles() const noexcept { return alive; }
    // Drawn size and colour of a particle now.
    [[nodiscard]] float SizeOf(const Particle& p) const;
    [[nodiscard]] Color ColorOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderRegistry;
    void EmitOne(const Mat4& world, float scale);
    void Finish();

    std::vector<Particle> alive;
    float cycleTime = 0.0f;
    float pendingEmission = 0.0f; // fraction of a particle carried to the next frame
    bool emitting = false;
    bool running = false; // played and not yet finished: the stop action is due
    int registrySlot = -1;
};

} // namespace sf
