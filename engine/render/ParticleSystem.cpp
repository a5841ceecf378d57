/*
 * Steps a particle effect through its life: live particles age and move, new ones are emitted, and
 * the stop action runs once the effect has ended. Bursts and the steady rate both go through
 * `Emit`, which enforces the particle limit and takes the object's current matrix. `emitting` says
 * that a cycle is producing particles, while `running` lasts from `Play` until the stop action has
 * been handled or the component is disabled.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

// The first three columns are the object's axes in world space. Their squared lengths are
// compared, so one square root is enough: a scale of (1, 3, 2) gives 3.
float LargestScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// A unit direction within `degrees` of +z, uniform over the spherical cap.
Vec3 DirectionInCone(float degrees) {
    // Equal steps in z cover equal areas of a sphere, so a uniform z gives a uniform direction.
    // For 25 degrees, z lies between about 0.906 and 1.
    const float cosMax = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
    const float z = Random::Range(cosMax, 1.0f);
    const float phi = Random::Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Turns +z onto `axis`; a zero axis keeps +z.
Quat FromForward(const Vec3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 to = axis / length;
    const float cosine = std::clamp(glm::dot(Vec3s::forward, to), -1.0f, 1.0f);
    const Vec3 turn = glm::cross(Vec3s::forward, to);
    const float sine = glm::length(turn);
    // With parallel or opposite directions the cross product vanishes and gives no axis to turn
    // about; the opposite case takes a half turn about up.
    if (sine < 1e-6f) return cosine > 0.0f ? Quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::angleAxis(glm::pi<float>(), Vec3s::up);
    return glm::angleAxis(std::atan2(sine, cosine), turn / sine);
}

} // namespace

float FloatRange::Pick() const noexcept {
    return Random::Range(min, max);
}

void ParticleSystem::Play() {
    if (emitting) return;
    emitting = true;
    running = true;
    cycleTime = 0.0f;
    pendingEmission = 0.0f;
    Emit(main.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Tint(const Color& color) {
    main.startColor = color;
    for (Particle& p : alive) p.color = color;
}

void ParticleSystem::Emit(int count) {
    // A negative limit counts as 0. With a limit of 128 and 120 alive, `Emit(20)` adds 8.
    const auto capacity = static_cast<size_t>(std::max(main.maxParticles, 0));
    if (alive.capacity() < capacity) alive.reserve(capacity);
    const Mat4& world = transform().localToWorldMatrix();
    const float scale = LargestScale(world);
    for (int i = 0; i < count && alive.size() < capacity; ++i)
        EmitOne(world, scale);
}

void ParticleSystem::EmitOne(const Mat4& world, float scale) {
    Vec3 localPosition, localDirection;
    if (main.shape == EmitterShape::Cone) {
        const Quat toAxis = FromForward(main.coneAxis);
        const Vec2 disc = Random::insideUnitCircle() * main.radius;
        localPosition = toAxis * Vec3(disc, 0.0f);
        localDirection = toAxis * DirectionInCone(main.coneAngle);
    } else {
        localPosition = Random::insideUnitSphere() * main.radius;
        localDirection = Random::onUnitSphere();
    }
    // w = 0 keeps the object's position out of a direction. The result is normalised because the
    // matrix also scales it, and the speed gets its scale factor separately below.
    const Vec3 turned = Vec3(world * Vec4(localDirection, 0.0f));
    const float length = glm::length(turned);
    const Vec3 worldDirection = length > 1e-12f ? turned / length : Vec3s::up;
    Particle p;
    p.position = Vec3(world * Vec4(localPosition + main.shapeOffset, 1.0f));
    p.velocity = worldDirection * main.startSpeed.Pick() * scale;
    // The floor keeps the age divisions in `SizeOf` and `ColorOf` away from zero.
    p.lifetime = std::max(main.lifetime.Pick(), 1e-3f);
    p.size = main.startSize.Pick() * scale;
    p.color = main.startColor;
    alive.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) return;
    const float scale = LargestScale(transform().localToWorldMatrix());
    const float fall = main.gravity * scale * seconds;
    // Drag of 0.5 over 0.1 s keeps 0.95 of the speed. The clamp stops a long step from reversing
    // the motion.
    const float keep = std::clamp(1.0f - main.drag * seconds, 0.0f, 1.0f);
    for (size_t i = 0; i < alive.size();) {
        Particle& p = alive[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so the moved one is stepped next.
            // Order in `alive` is therefore not kept.
            p = alive.back();
            alive.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.velocity *= keep;
        p.position += p.velocity * seconds;
        ++i;
    }

    if (emitting) {
        const float cycle = std::max(main.duration, 1e-3f);
        // Without looping, only the rest of the cycle emits: at 0.9 s of a 1 s cycle, a 0.3 s step
        // counts as 0.1 s.
        const float emitSeconds = std::min(seconds, std::max(cycle - cycleTime, 0.0f));
        pendingEmission += std::max(main.emissionRate, 0.0f) * (main.looping ? seconds : emitSeconds);
        // Only whole particles are emitted and the rest is carried. At 10 per second and 0.016 s
        // steps, the first comes on the seventh step, when the sum reaches 1.12.
        const int due = static_cast<int>(pendingEmission);
        pendingEmission -= static_cast<float>(due);
        Emit(due);
        cycleTime += seconds;
        if (cycleTime >= cycle) {
            if (main.looping) {
                // A step across several cycles still gives one burst: 2.3 s into a 1 s cycle
                // becomes 0.3 s.
                cycleTime = std::fmod(cycleTime, cycle);
                Emit(main.burstCount);
            } else {
                cycleTime = cycle;
                emitting = false;
            }
        }
    }
    // Particles from a bare `Emit` never set `running`, so their deaths trigger no stop action.
    if (running && !isPlaying()) Finish();
}

void ParticleSystem::Finish() {
    running = false;
    switch (main.stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        gameObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        scene().Destroy(gameObject());
        break;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * main.sizeOverLife.Evaluate(p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const Color over = main.colorOverLife.Evaluate(p.age / p.lifetime);
    return {p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
}

void ParticleSystem::OnEnable() {
    scene().System<RenderRegistry>().Add(*this);
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (RenderRegistry* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
    Stop(true);
    // Being disabled is not an ending: without this, a later step could still carry out the stop
    // action.
    running = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

} // namespace sf
