#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/core/SoundMix.h"
#include "game/core/TemplateParts.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/ConstantRotator.h"
#include "game/scenes/InitOrder.h"
#include "game/templates/GunTemplate.h"
#include "game/weapons/AssaultRifle.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FlameThrower.h"
#include "game/weapons/GrenadeLauncher.h"
#include "game/weapons/HaloGun.h"
#include "game/weapons/LMG.h"
#include "game/weapons/LazerGun.h"
#include "game/weapons/Minigun.h"
#include "game/weapons/PaintballGun.h"
#include "game/weapons/ParticleEffectTables.h"
#include "game/weapons/ParticleManager.h"
#include "game/weapons/Pistol.h"
#include "game/weapons/Revolver.h"
#include "game/weapons/RocketLauncher.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/Sniper.h"
#include "game/weapons/Taser.h"
#include "game/weapons/Uzi.h"
#include "tests/game/GameFixture.h"
#include "tests/game/weapons/WeaponDefs.h"

namespace sf::game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// One weapon of the named kind in a scene with a game manager and the particle effects, its
// parts named as the weapon data names them, and blocks to shoot at.
class WeaponKindsTest : public GameTest {
protected:
    Gun& Make(const std::string& kind) {
        WeaponDef def = TestWeapon(kind, 3);
        def.kind = kind;
        def.damage = 10;
        def.parts = {{"_topPart", Vec3(0.0f)}, {"_middlePart", Vec3(0.0f)}, {"_magazinePart", Vec3(0.0f)},
                     {"constantRotator", Vec3(0.0f)}};
        def.colors = {Color::FromBytes(255, 0, 200)};
        def.effect.emissionRate = 65.0f;
        def.effect.cone = true; // a flame along the muzzle
        def.effect.coneAngle = 7.0f;
        SceneManager::Register("Game", [def](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<ParticleManager>().Fill(ParticleEffectTables{});
            managers.AddComponent<AudioManager>();
            s.Instantiate(GunTemplate::Build(def));
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        gun = SceneManager::FindAll<Gun>().front();
        gun->Init();
        return *gun;
    }
    Scene& scene() const { return gun->scene(); }
    Transform& Part(const char* name) const { return *gun->_gunPartsParent->Find(name); }

    BreakableObstacle& Block(const Vec3& at, int health) {
        GameObject& o = scene().CreateGameObject("Block");
        o.SetLayer(Breakable::kLayer);
        o.transform().SetPosition(at);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.SetSize({1.0f, 1.0f, 1.0f});
        box.SetIsTrigger(true);
        BreakableObstacle& b = o.AddComponent<BreakableObstacle>();
        b.health = health;
        b.breakableObstacleModel = TemplateParts::Add(o, "Model", PrimitiveType::Box, Vec3(0.0f), Vec3(1.0f), Colors::white).transform();
        return b;
    }
    size_t ActiveBullets() const {
        size_t active = 0;
        for (Bullet* b : SceneManager::FindAll<Bullet>(true)) active += b->gameObject().activeInHierarchy() ? 1 : 0;
        return active;
    }
    static void Settle(float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) Frame(kDt);
    }

    Gun* gun = nullptr;
};

// The kind named in the weapon data is the class the weapon gets.
TEST_F(WeaponKindsTest, TheKindInTheDataPicksTheClass) {
    struct Case {
        const char* kind;
        bool (*is)(Gun&);
    };
    const Case cases[] = {
        {"AssaultRifle", [](Gun& g) { return dynamic_cast<AssaultRifle*>(&g) != nullptr; }},
        {"FlameThrower", [](Gun& g) { return dynamic_cast<FlameThrower*>(&g) != nullptr; }},
        {"GrenadeLauncher", [](Gun& g) { return dynamic_cast<GrenadeLauncher*>(&g) != nullptr; }},
        {"HaloGun", [](Gun& g) { return dynamic_cast<HaloGun*>(&g) != nullptr; }},
        {"LazerGun", [](Gun& g) { return dynamic_cast<LazerGun*>(&g) != nullptr; }},
        {"LMG", [](Gun& g) { return dynamic_cast<LMG*>(&g) != nullptr; }},
        {"Minigun", [](Gun& g) { return dynamic_cast<Minigun*>(&g) != nullptr; }},
        {"PaintballGun", [](Gun& g) { return dynamic_cast<PaintballGun*>(&g) != nullptr; }},
        {"Pistol", [](Gun& g) { return dynamic_cast<Pistol*>(&g) != nullptr; }},
        {"Revolver", [](Gun& g) { return dynamic_cast<Revolver*>(&g) != nullptr; }},
        {"RocketLauncher", [](Gun& g) { return dynamic_cast<RocketLauncher*>(&g) != nullptr; }},
        {"Shotgun", [](Gun& g) { return dynamic_cast<Shotgun*>(&g) != nullptr; }},
        {"Sniper", [](Gun& g) { return dynamic_cast<Sniper*>(&g) != nullptr; }},
        {"Taser", [](Gun& g) { return dynamic_cast<Taser*>(&g) != nullptr; }},
        {"Uzi", [](Gun& g) { return dynamic_cast<Uzi*>(&g) != nullptr; }},
    };
    ASSERT_EQ(std::size(cases) + 1, WeaponDef::kKinds.size()) << "every kind the table accepts, and the plain gun";
    for (const Case& c : cases) {
        ASSERT_TRUE(WeaponDef::IsKnownKind(c.kind)) << c.kind;
        EXPECT_TRUE(c.is(Make(c.kind))) << c.kind;
        engine.Reset();
    }
}

struct KickCase {
    const char* kind;
    const char* part;   // kicked back along -z; "" for the body
    float distance;
    bool whileAssembling; // kicks even while the stickmen fly in
    float volume = 1.0f;  // of its recoil sound
};

class KickTest : public WeaponKindsTest, public ::testing::WithParamInterface<KickCase> {
protected:
    void SetUp() override {
        WeaponKindsTest::SetUp();
        auto silent = std::make_unique<NullAudioDevice>();
        device = silent.get();
        AudioBackend::Install(std::move(silent));
    }
    NullAudioDevice* device = nullptr;
};

// A shot at a target kicks the named part back at once and sounds as a shot; while assembling
// only the paint gun kicks.
TEST_P(KickTest, KicksItsNamedPartUnlessAssembling) {
    const KickCase c = GetParam();
    Make(c.kind);
    Transform& part = std::string(c.part).empty() ? *gun->_gunPartsParent : Part(c.part);
    gun->KnockBack();
    EXPECT_NEAR(part.localPosition().z, -c.distance, 1e-4f);
    ASSERT_EQ(device->playCount(), 1u);
    EXPECT_FLOAT_EQ(device->LastPlay().gain, c.volume * SoundMix::Role(SoundRole::Shot).gain);
    Settle(0.5f);
    EXPECT_NEAR(part.localPosition().z, 0.0f, 1e-4f) << "home again";
    gun->_isAssembling = true;
    gun->KnockBack();
    EXPECT_NEAR(part.localPosition().z, c.whileAssembling ? -c.distance : 0.0f, 1e-4f);
    Settle(0.5f);
    gun->KnockBackWithNoHaptic();
    EXPECT_NEAR(part.localPosition().z, -c.distance, 1e-4f) << "an empty shot kicks the same";
}

INSTANTIATE_TEST_SUITE_P(Kinds, KickTest,
                         ::testing::Values(KickCase{"Pistol", "_topPart", 0.7f, false}, KickCase{"Uzi", "_topPart", 0.7f, false},
                                           KickCase{"AssaultRifle", "_topPart", 0.7f, false},
                                           KickCase{"LMG", "_topPart", 1.7f, false}, KickCase{"Sniper", "", 2.0f, false},
                                           KickCase{"Revolver", "_topPart", 1.2f, false}, KickCase{"Minigun", "", 0.17f, false},
                                           KickCase{"GrenadeLauncher", "", 0.5f, false},
                                           KickCase{"RocketLauncher", "", 2.0f, false}, KickCase{"Taser", "", 1.0f, false},
                                           KickCase{"LazerGun", "_topPart", 0.7f, false, 0.3f}, KickCase{"HaloGun", "", 0.07f, false, 0.3f},
                                           KickCase{"Shotgun", "_topPart", 1.0f, false},
                                           KickCase{"PaintballGun", "_magazinePart", 0.2f, true}),
                         [](const auto& kick) { return std::string(kick.param.kind); });

// The spinning kinds spin up before the check, so even while assembling; a second shot within
// the spin-down restarts it from the top.
TEST_F(WeaponKindsTest, SpinnersSpinUpOnEveryShotAndEaseBack) {
    struct Case {
        const char* kind;
        float spin;
    };
    for (const Case c : {Case{"Minigun", 25.0f}, Case{"LazerGun", 25.0f}, Case{"HaloGun", 15.0f}}) {
        Make(c.kind);
        ConstantRotator* spinner = Part("constantRotator").gameObject().GetComponent<ConstantRotator>();
        ASSERT_NE(spinner, nullptr) << c.kind;
        gun->_isAssembling = true;
        gun->KnockBack();
        EXPECT_FLOAT_EQ(spinner->rotateSpeed, c.spin) << c.kind;
        Settle(1.0f);
        EXPECT_LT(spinner->rotateSpeed, c.spin);
        gun->KnockBack();
        EXPECT_FLOAT_EQ(spinner->rotateSpeed, c.spin) << c.kind << ": restarted";
        Settle(1.6f);
        EXPECT_NEAR(spinner->rotateSpeed, 1.0f, 1e-4f) << c.kind;
        engine.Reset();
    }
}

TEST_F(WeaponKindsTest, ShotgunDamagesOncePerShotAndAlwaysShowsFivePellets) {
    Make("Shotgun");
    BreakableObstacle& block = Block({0.0f, 0.0f, 10.0f}, 100);
    gun->Fire(block.transform());
    EXPECT_EQ(block.health, 90) << "one hit, not one per pellet";
    EXPECT_EQ(ActiveBullets(), 5u);
    Settle(0.6f);
    EXPECT_EQ(ActiveBullets(), 0u) << "the pellets go back to the pool";
    gun->EmptyFire();
    EXPECT_EQ(ActiveBullets(), 5u) << "an empty shot scatters as well";
}

// Rockets hurt everything within 10 units sideways and 3 along the road of the impact, the
// target only through the box; grenades hurt a 4 by 3 box and the target once more.
TEST_F(WeaponKindsTest, BlastsHurtWhatTheirBoxReaches) {
    struct Case {
        const char* kind;
        int targetHits;
        float reachX, reachZ;
    };
    for (const Case c : {Case{"RocketLauncher", 1, 10.0f, 3.0f}, Case{"GrenadeLauncher", 2, 4.0f, 3.0f}}) {
        Make(c.kind);
        BreakableObstacle& target = Block({0.0f, 0.0f, 10.0f}, 1000);
        // The impact is 1.2 short of the target, 1 up; each block's box reaches half a unit out.
        const Vec3 impact{0.0f, 1.0f, 8.8f};
        BreakableObstacle& inside = Block(impact + Vec3(c.reachX + 0.3f, -1.0f, 0.0f), 1000);
        BreakableObstacle& along = Block(impact + Vec3(0.0f, -1.0f, c.reachZ + 0.3f), 1000);
        BreakableObstacle& wide = Block(impact + Vec3(c.reachX + 0.7f, -1.0f, 0.0f), 1000);
        BreakableObstacle& far = Block(impact + Vec3(0.0f, -1.0f, -c.reachZ - 0.7f), 1000);
        gun->Fire(target.transform());
        EXPECT_EQ(target.health, 1000) << c.kind << ": the damage waits for the landing";
        Settle(1.0f);
        EXPECT_EQ(target.health, 1000 - 10 * c.targetHits) << c.kind;
        EXPECT_EQ(inside.health, 990) << c.kind;
        EXPECT_EQ(along.health, 990) << c.kind;
        EXPECT_EQ(wide.health, 1000) << c.kind;
        EXPECT_EQ(far.health, 1000) << c.kind;
        engine.Reset();
    }
}

TEST_F(WeaponKindsTest, AGrenadeWhoseTargetBrokeInFlightStillBursts) {
    Make("GrenadeLauncher");
    BreakableObstacle& target = Block({0.0f, 0.0f, 10.0f}, 1000);
    BreakableObstacle& beside = Block({2.0f, 0.0f, 9.0f}, 1000);
    gun->Fire(target.transform());
    target.TakeDamage(1000);
    Settle(1.0f);
    EXPECT_EQ(beside.health, 990);
}

// The grenade's arc: with range 15, 15 units off it flies 0.4 s, 7.5 units off 0.2 s.
TEST_F(WeaponKindsTest, AGrenadeFliesLongerToAFartherTarget) {
    Make("GrenadeLauncher");
    for (const float distance : {7.5f, 15.0f}) {
        BreakableObstacle& target = Block({0.0f, 0.0f, distance + 1.2f}, 1000);
        gun->Fire(target.transform());
        float landed = 0.0f;
        for (float t = 0.0f; t < 1.0f && target.health == 1000; t += kDt) {
            Frame(kDt);
            landed = t + kDt;
        }
        EXPECT_NEAR(landed, distance / 15.0f * 0.4f, 2.5f * kDt) << distance;
        scene().Destroy(target.gameObject());
        Frame(kDt);
    }
}

// Paint colours the target and the splash, also a splash replayed from a finished copy; the
// next effect from that copy starts in its own colour again.
TEST_F(WeaponKindsTest, PaintShowsItsColourOnTheTargetAndTheSplash) {
    Make("PaintballGun");
    const Color paint = Color::FromBytes(255, 0, 200);
    BreakableObstacle& target = Block({0.0f, 0.0f, 10.0f}, 1000);
    ParticleManager& particles = *ParticleManager::Instance();
    const Color own = particles.Launch(gun->bulletBlastIndex, Vec3(0.0f), 1.0f)->GetComponent<ParticleSystem>()->main.startColor;
    Settle(1.0f); // that copy finished: the splash replays it
    gun->Fire(target.transform());
    EXPECT_EQ(target.breakableObstacleModel->GetComponent<MeshRenderer>()->material().color, paint);
    Settle(0.3f);
    std::vector<ParticleSystem*> splashes = SceneManager::FindAll<ParticleSystem>();
    const auto painted = std::count_if(splashes.begin(), splashes.end(), [&](ParticleSystem* p) {
        return p->particleCount() > 0 && p->main.startColor == paint &&
               std::all_of(p->particles().begin(), p->particles().end(), [&](const Particle& q) { return q.color == paint; });
    });
    EXPECT_EQ(painted, 1) << "every particle of the splash wears the paint";
    Settle(1.0f);
    GameObject* next = particles.Launch(gun->bulletBlastIndex, Vec3(0.0f), 1.0f);
    EXPECT_EQ(next->GetComponent<ParticleSystem>()->main.startColor, own);
}

// Fire burns 5 and electricity 2 every 0.2 s on top of the shot.
TEST_F(WeaponKindsTest, FireAndElectricityKeepHurtingTheTarget) {
    struct Case {
        const char* kind;
        int perTick;
    };
    for (const Case c : {Case{"FlameThrower", 5}, Case{"Taser", 2}}) {
        Make(c.kind);
        BreakableObstacle& target = Block({0.0f, 0.0f, 10.0f}, 1000);
        gun->Fire(target.transform());
        EXPECT_EQ(target.health, 990) << c.kind;
        Settle(1.01f);
        EXPECT_EQ(target.health, 990 - 5 * c.perTick) << c.kind;
        engine.Reset();
    }
}

// Every shot restarts the 0.2 s hold, so shots 0.1 s apart never let the flame dip.
TEST_F(WeaponKindsTest, AFastFiringFlamethrowerHoldsItsBurst) {
    auto& flamer = dynamic_cast<FlameThrower&>(Make("FlameThrower"));
    ParticleSystem& flame = *flamer.flameEffect;
    BreakableObstacle& target = Block({0.0f, 0.0f, 10.0f}, 100000);
    for (int shot = 0; shot < 5; ++shot) {
        gun->Fire(target.transform());
        for (int i = 0; i < 6; ++i) {
            Frame(kDt);
            EXPECT_FLOAT_EQ(flame.main.emissionRate, FlameThrower::kBurstRate);
        }
    }
    Settle(0.5f);
    EXPECT_FLOAT_EQ(flame.main.emissionRate, FlameThrower::kIdleRate);
    EXPECT_LE(flame.main.startSpeed.max, FlameThrower::kIdleSpeedMax);
}

// The burst licks the block it burns and stops there: short of it, the fire seems to come from
// nowhere; past it, the flame shows beyond and above the target. The ladder carries its weapons
// at under half size, which slows their particles, so both sizes are checked.
TEST_F(WeaponKindsTest, TheFlameReachesWhatItBurnsAndStopsAtIt) {
    struct Case {
        float scale;  // of the weapon
        float blockZ; // world units ahead of the weapon's origin
    };
    for (const Case c : {Case{1.0f, 11.0f}, Case{0.4f, 4.0f}, Case{0.4f, 11.0f}}) {
        auto& flamer = dynamic_cast<FlameThrower&>(Make("FlameThrower"));
        flamer.transform().SetLocalScale(Vec3(c.scale));
        Frame(kDt);                // started: with no ladder it is nobody's current weapon
        flamer.StartFlameEffect(); // as the ladder's current weapon
        const ParticleSystem& flame = *flamer.flameEffect;
        BreakableObstacle& target = Block({0.0f, 0.0f, c.blockZ}, 1'000'000);
        const float face = c.blockZ - 0.5f;
        float farthest = 0.0f;
        for (int shot = 0; shot < 8; ++shot) {
            gun->Fire(target.transform());
            for (int i = 0; i < 5; ++i) {
                Frame(kDt);
                for (const Particle& p : flame.particles()) farthest = std::max(farthest, p.position.z);
            }
        }
        // A particle moves up to a frame's flight between two looks.
        const float frameFlight = FlameThrower::kBurstSpeedMax * c.scale * kDt;
        EXPECT_GE(farthest, face - frameFlight) << "scale " << c.scale << ": the flame falls short";
        EXPECT_LE(farthest, face + 0.05f) << "scale " << c.scale << ": the flame flies past";
        engine.Reset();
    }
}

} // namespace
} // namespace sf::game::test
