// Particle emitters: the numbers an effect's owner relies on (burst counts, lifetimes, colour
// and size over life, duration), shapes, scaling with the object, and ending by itself.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/scene/Ref.h"
#include "tests/engine/render/RenderFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace sf::test {
namespace {

// Drives particle effects through fixed time steps and compares counts, colours, sizes, positions
// and velocities with values worked out from the emitter definition. AddEffect attaches a system
// to a new object, which starts it playing at once, so a burst exists before the first step. Run
// advances one system directly, while the tests about an effect's own end use whole frames so that
// the scene can destroy its object. Burst gives a definition with a single fixed lifetime, which
// takes chance out of the expected counts.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem& AddEffect(const ParticleEmitterDef& def) {
        GameObject& o = scene().CreateGameObject("effect");
        return o.AddComponent<ParticleSystem>(def);
    }
    // Takes whole steps until the time is covered, so a span that is no multiple of the step is
    // rounded up. The small slack keeps rounding in the running sum from adding an extra step.
    static void Run(ParticleSystem& p, float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step)
            p.Simulate(step);
    }
    static ParticleEmitterDef Burst(int count, float lifetime) {
        ParticleEmitterDef def;
        def.burstCount = count;
        def.lifetime = {lifetime, lifetime};
        return def;
    }
};

TEST_F(ParticleTest, TheBurstIsAliveAtOnceAndAllDieAfterTheLongestLifetime) {
    ParticleEmitterDef def;
    def.burstCount = 25;
    def.lifetime = {0.5f, 1.0f};
    ParticleSystem& p = AddEffect(def);
    EXPECT_EQ(p.particleCount(), 25);
    EXPECT_TRUE(p.isPlaying());
    // 0.45 s is short of the shortest lifetime, 0.5 s, so nothing may have died yet. The next run
    // brings the total to about 1.05 s, past the longest lifetime of 1 s.
    Run(p, 0.45f);
    EXPECT_EQ(p.particleCount(), 25);
    Run(p, 0.6f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleEmitterDef def = Burst(1, 2.0f);
    def.startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    def.colorOverLife = ColorGradient::Linear(Colors::red, Colors::blue);
    def.startSize = {0.4f, 0.4f};
    def.sizeOverLife = FloatCurve::Linear(1.0f, 0.0f);
    ParticleSystem& p = AddEffect(def);
    // Four steps of 0.25 s add up exactly to half of the 2 s life. Red to blue is then (0.5, 0,
    // 0.5), the start alpha 0.5 multiplies the gradient's 1, and the size is 0.4 x 0.5 = 0.2.
    Run(p, 1.0f, 0.25f);
    ASSERT_EQ(p.particleCount(), 1);
    const Particle& particle = p.particles()[0];
    const Color c = p.ColorOf(particle);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.0f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.SizeOf(particle), 0.2f, 1e-4f);
}

TEST_F(ParticleTest, GradientsHoldTheirEndsAndBlendBetweenKeys) {
    // The keys are given out of order on purpose: evaluation has to sort them by time. At 0.5 the
    // blend is (0.5 - 0.25) / (0.75 - 0.25) = 0.5.
    const ColorGradient g{{0.75f, Colors::green}, {0.25f, Colors::red}};
    EXPECT_EQ(g.Evaluate(0.0f), Colors::red);
    EXPECT_EQ(g.Evaluate(1.0f), Colors::green);
    const Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
}

TEST_F(ParticleTest, RateEmitsOverTheDurationThenStops) {
    ParticleEmitterDef def = Burst(0, 10.0f);
    def.emissionRate = 60.0f;
    def.duration = 0.5f;
    ParticleSystem& p = AddEffect(def);
    Run(p, 0.25f);
    // 60 per second x 0.25 s = 15. One particle of tolerance allows for how emission falls on the
    // step boundaries.
    EXPECT_NEAR(p.particleCount(), 15, 1);
    Run(p, 1.0f);
    // Emission ended at 0.5 s, after 60 x 0.5 = 30 particles. They live for 10 s, so the system
    // still plays although it no longer emits.
    EXPECT_NEAR(p.particleCount(), 30, 1);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(ParticleTest, ALoopingEffectBurstsEveryCycle) {
    ParticleEmitterDef def = Burst(5, 10.0f);
    def.duration = 0.5f;
    def.looping = true;
    ParticleSystem& p = AddEffect(def);
    Run(p, 0.75f);
    // One burst at the start and one at 0.5 s; the third would come at 1 s. The 10 s lifetime
    // keeps the first burst in the count.
    EXPECT_EQ(p.particleCount(), 10);
    EXPECT_TRUE(p.isEmitting());
}

TEST_F(ParticleTest, NoMoreThanMaxParticlesLive) {
    ParticleEmitterDef def = Burst(500, 1.0f);
    def.maxParticles = 40;
    ParticleSystem& p = AddEffect(def);
    EXPECT_EQ(p.particleCount(), 40);
    p.Emit(10);
    EXPECT_EQ(p.particleCount(), 40);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearRemovesTheParticles) {
    ParticleEmitterDef def = Burst(10, 5.0f);
    def.looping = true;
    ParticleSystem& p = AddEffect(def);
    p.Stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_EQ(p.particleCount(), 10);
    p.Stop(true);
    EXPECT_FALSE(p.isPlaying());
    p.Play();
    // The replay bursts again from empty, hence 10 and not 20.
    EXPECT_EQ(p.particleCount(), 10);
}

TEST_F(ParticleTest, TheEffectScalesWithItsObject) {
    ParticleEmitterDef def = Burst(20, 5.0f);
    def.startSize = {0.5f, 0.5f};
    def.startSpeed = {2.0f, 2.0f};
    // With no radius the particles all start at the object's position, so their distance from it
    // is pure travel.
    def.radius = 0.0f;
    GameObject& o = scene().CreateGameObject("effect");
    o.transform().SetPosition(Vec3(1, 2, 3));
    o.transform().SetLocalScale(Vec3(3.0f));
    auto& p = o.AddComponent<ParticleSystem>(def);
    p.Simulate(0.5f);
    for (const Particle& particle : p.particles()) {
        EXPECT_NEAR(p.SizeOf(particle), 1.5f, 1e-4f);
        EXPECT_NEAR(glm::length(particle.position - Vec3(1, 2, 3)), 3.0f, 1e-3f); // 2 x 3 units/s x 0.5 s
    }
}

TEST_F(ParticleTest, GravityPullsDownAndConesAimAlongTheObjectForward) {
    ParticleEmitterDef def = Burst(50, 5.0f);
    def.shape = EmitterShape::Cone;
    def.coneAngle = 20.0f;
    def.startSpeed = {4.0f, 4.0f};
    GameObject& o = scene().CreateGameObject("flame");
    o.transform().SetEulerAngles(Vec3(0, 90, 0)); // forward is +x
    auto& p = o.AddComponent<ParticleSystem>(def);
    // Checked before any step, while the velocities are still those given at birth. The dot
    // product of two unit vectors is the cosine of their angle, so a value of at least cos 20
    // degrees, about 0.94, means inside the cone.
    for (const Particle& particle : p.particles())
        EXPECT_GE(glm::dot(glm::normalize(particle.velocity), Vec3s::right),
                  std::cos(glm::radians(20.0f)) - 1e-4f);

    // The definition inside the system can be changed while it plays. Gravity of 10 over 0.1 s
    // takes 1 from each vertical velocity.
    p.main.gravity = 10.0f;
    std::vector<float> before;
    for (const Particle& particle : p.particles())
        before.push_back(particle.velocity.y);
    p.Simulate(0.1f); // nobody dies, so the order holds
    ASSERT_EQ(p.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(p.particles()[i].velocity.y, before[i] - 1.0f, 1e-4f);
}

// A cone may point along any local axis (an effect that rises), and the shape may sit off the
// object's origin; both turn and scale with the object.
TEST_F(ParticleTest, AConeAimsAlongItsAxisFromItsShapesOffset) {
    ParticleEmitterDef def = Burst(50, 5.0f);
    def.shape = EmitterShape::Cone;
    def.coneAngle = 10.0f;
    def.radius = 0.0f;
    def.coneAxis = Vec3s::up;
    def.shapeOffset = {0.0f, -0.5f, 0.0f};
    GameObject& o = scene().CreateGameObject("fire");
    o.transform().SetPosition({1.0f, 3.0f, 0.0f});
    o.transform().SetLocalScale(Vec3(2.0f));
    auto& p = o.AddComponent<ParticleSystem>(def);
    for (const Particle& particle : p.particles()) {
        EXPECT_GE(glm::dot(glm::normalize(particle.velocity), Vec3s::up), std::cos(glm::radians(10.0f)) - 1e-4f);
        // The offset scales with the object: -0.5 x 2 = -1, so a shape on an object at height 3
        // emits from height 2.
        EXPECT_NEAR(glm::distance(particle.position, Vec3(1.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    const ParticleEmitterDef def = Burst(8, 1.0f);
    Random::Seed(99);
    ParticleSystem& a = AddEffect(def);
    // Creating an effect draws from the shared random sequence for its burst, so the seed has to
    // be set again right before the second one.
    Random::Seed(99);
    ParticleSystem& b = AddEffect(def);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

TEST_F(ParticleTest, AnEffectThatDestroysItselfIsGoneAfterItsLastParticle) {
    ParticleEmitterDef def = Burst(5, 0.3f);
    def.duration = 0.2f;
    def.stopAction = ParticleStopAction::Destroy;
    ParticleSystem& p = AddEffect(def);
    EXPECT_FLOAT_EQ(p.duration(), 0.2f);
    // 0.2 s of duration plus the 0.3 s lifetime: the latest a particle born at the very end could
    // die.
    EXPECT_FLOAT_EQ(p.totalDuration(), 0.5f);
    // A Ref can be asked whether its object still exists; the plain reference p must not be used
    // once the effect has destroyed itself.
    Ref<GameObject> object(p.gameObject());
    // These frames pass the 0.2 s duration, which alone must not end the effect. The burst dies at
    // 0.3 s, and the object goes then without waiting for the 0.5 s total.
    for (int i = 0; i < 15; ++i)
        Frame(); // a quarter of a second: the burst still lives
    EXPECT_TRUE(object);
    for (int i = 0; i < 5; ++i)
        Frame(); // past 0.3 s
    EXPECT_FALSE(object);
}

TEST_F(ParticleTest, ReactivatingAnEffectPlaysItAgain) {
    ParticleSystem& p = AddEffect(Burst(3, 0.1f));
    p.gameObject().SetActive(false);
    // Deactivating drops the live particles at once, so the 3 counted after reactivation come from
    // a new burst.
    EXPECT_EQ(p.particleCount(), 0);
    p.gameObject().SetActive(true);
    EXPECT_EQ(p.particleCount(), 3);
}

} // namespace
} // namespace sf::test
