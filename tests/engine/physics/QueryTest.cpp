/*
 * Checks what raycasts and box overlaps report: which collider, how far, at which point and
 * normal, and in what order. The scenes use simple shapes at round coordinates, so expected
 * distances can be worked out by hand, and tables run one test body over many rays and shapes. No
 * test steps between its last change to an object and the query, so queries must take the current
 * transforms and sizes, not those of the last physics step. Colliders are told apart by the names
 * of their objects.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

// Floats near 1004.5, the longest distance compared, lie about 0.00006 apart, so this leaves room
// for one step of rounding there, not two.
constexpr float kTolerance = 1e-4f;

// Keeps the order of the query's result, so comparing with a written list checks order too. Each
// pointer is followed, so call it while the objects still exist.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders)
        names.push_back(c->gameObject().name());
    return names;
}

// Along +z from the origin: a trigger at 3 (layer 8), a box at 5 (layer 8), a box at 10 (layer 9).
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(LayerMask::SetLayerName(8, "Walls"));
        ASSERT_TRUE(LayerMask::SetLayerName(9, "Floors"));
        Box("sensor", Vec3(0.0f, 0.0f, 3.0f), Vec3(1.0f), true, 8);
        Box("near", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f), false, 8);
        Box("far", Vec3(0.0f, 0.0f, 10.0f), Vec3(1.0f), false, 9);
    }
};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected; // object name, or "" for a miss
    // In world units along the ray, whatever the length of direction; not read for a miss, so
    // those rows hold 0.
    float distance;
};

class RaycastTableTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTableTest, FirstHit) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = world().Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(found);
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, kTolerance);
    // The table's direction may have any length, so it is normalized here: with (0, 0, 7) and
    // distance 4.5 the point lies at z = 4.5, not 31.5.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f,
                kTolerance);
}

const LayerMask kAll = LayerMask::Everything();
// Leaves triggers to the global switch, while kNoTriggers rules them out for that one call
// whatever the switch says.
const auto kGlobal = QueryTriggerInteraction::UseGlobal;
const auto kNoTriggers = QueryTriggerInteraction::Ignore;

// A box of size 1 has its front half a unit before its centre, which gives 2.5, 4.5 and 9.5 from
// the origin. A ray of 4.4 ends 0.1 short of "near", while one of exactly 4.5 still counts as a
// hit. Starting at z = 5, inside "near", the ray goes on to "far" at 9.5 - 5 = 4.5. At x = 0.6 it
// passes 0.1 outside the boxes' half width of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTableTest,
    ::testing::Values(
        RayCase{"NearestIsTheTriggerByDefault", Vec3(0.0f), Vec3s::forward, 100.0f, kAll, kGlobal, "sensor",
                2.5f},
        RayCase{"TriggersLeftOut", Vec3(0.0f), Vec3s::forward, 100.0f, kAll, kNoTriggers, "near", 4.5f},
        RayCase{"MaskSkipsNearerLayers", Vec3(0.0f), Vec3s::forward, 100.0f, LayerMask::Layer(9), kGlobal,
                "far", 9.5f},
        RayCase{"EmptyMaskHitsNothing", Vec3(0.0f), Vec3s::forward, 100.0f, LayerMask::Nothing(), kGlobal, "",
                0.0f},
        RayCase{"ShortOfTheFirstSolid", Vec3(0.0f), Vec3s::forward, 4.4f, kAll, kNoTriggers, "", 0.0f},
        RayCase{"NoLength", Vec3(0.0f), Vec3s::forward, 0.0f, kAll, kGlobal, "", 0.0f},
        RayCase{"NegativeLength", Vec3(0.0f), Vec3s::forward, -1.0f, kAll, kGlobal, "", 0.0f},
        RayCase{"ExactlyReachingIt", Vec3(0.0f), Vec3s::forward, 4.5f, kAll, kNoTriggers, "near", 4.5f},
        RayCase{"StartingInsideSkipsThatCollider", Vec3(0.0f, 0.0f, 5.0f), Vec3s::forward, 100.0f, kAll,
                kGlobal, "far", 4.5f},
        RayCase{"PointingAway", Vec3(0.0f), -Vec3s::forward, 100.0f, kAll, kGlobal, "", 0.0f},
        RayCase{"PassingBeside", Vec3(0.6f, 0.0f, 0.0f), Vec3s::forward, 100.0f, kAll, kGlobal, "", 0.0f},
        RayCase{"DirectionNeedNotBeUnit", Vec3(0.0f), Vec3(0.0f, 0.0f, 7.0f), 100.0f, kAll, kNoTriggers,
                "near", 4.5f},
        RayCase{"EndlessByDefault", Vec3(0.0f, 0.0f, -1000.0f), Vec3s::forward, Physics::kInfinity, kAll,
                kNoTriggers, "near", 1004.5f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RaycastTest, HitCarriesTheSurfaceNormal) {
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(0.0f, 5.0f, 5.0f), -Vec3s::up, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(glm::length(hit.normal - Vec3s::up), 0.0f, kTolerance);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0.0f, 0.5f, 5.0f)), 0.0f, kTolerance);
    // Addresses are compared, so hit.transform() must return the collider's own transform, not a
    // copy with equal values.
    EXPECT_EQ(&hit.transform(), &hit.collider->transform());
}

TEST_F(RaycastTest, GlobalSwitchDecidesForUseGlobal) {
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3s::forward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // An explicit Collide outranks the global switch, which is still off here, so the nearer
    // trigger comes back.
    ASSERT_TRUE(
        Physics::Raycast(Vec3(0.0f), Vec3s::forward, hit, 100.0f, kAll, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name(), "sensor");
}

TEST_F(RaycastTest, LayerNamesMakeMasks) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3s::forward, hit, 100.0f, LayerMask::GetMask({"Floors"})));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // An unknown name has no bit to set, so GetMask must leave it out: just bits 8 and 9 remain,
    // 768.
    EXPECT_EQ(LayerMask::GetMask({"Walls", "Floors", "Nowhere"}).value, (1u << 8) | (1u << 9));
}

TEST_F(RaycastTest, MovedThisFrameIsSeenAtOnce) {
    // Lets the world take in the boxes at their first places. A query that used those would report
    // the sensor at 2.5; the moved "near" has its front at 1.5 - 0.5 = 1.0.
    Step();
    scene().FindByName("sensor")->transform().SetPosition(Vec3(0.0f, 0.0f, 20.0f));
    scene().FindByName("near")->transform().SetPosition(Vec3(0.0f, 0.0f, 1.5f));
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(0.0f), Vec3s::forward, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 1.0f, kTolerance);
}

TEST_F(RaycastTest, DisabledAndDyingCollidersAreNotHit) {
    scene().FindByName("sensor")->GetComponent<BoxCollider>()->SetEnabled(false);
    scene().Destroy(*scene().FindByName("near")); // still there until the end of the frame
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(0.0f), Vec3s::forward, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
}

TEST_F(RaycastTest, ZeroDirectionMissesWithAWarning) {
    int warnings = 0;
    // A true comparison adds 1, so other levels leave the count alone. The listener refers to a
    // local variable and must be removed before the test returns.
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast(Vec3(0.0f), Vec3(0.0f), hit, 100.0f));
    EXPECT_FALSE(world().Raycast(Vec3(0.0f), Vec3(0.0f), hit, 100.0f));
    Log::SetListener({});
    EXPECT_EQ(warnings, 1); // once, not once per frame
}

TEST_F(PhysicsTest, RaycastWithoutAnActiveSceneFindsNothing) {
    SceneManager::Reset();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3s::forward, hit));
    // Starts with an entry, so an empty vector afterwards proves that the call clears it even when
    // there is no scene.
    std::vector<Collider*> found{nullptr};
    EXPECT_EQ(Physics::OverlapBox(Vec3(0.0f), Vec3(1.0f), found), 0u);
    EXPECT_TRUE(found.empty());
}

// Every shape, placed, rotated and scaled: the distance a ray along +z from the origin reports.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> build;
    float distance;
};

class RaycastShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RaycastShapeTest, Distance) {
    GameObject& target = Object("target", Vec3(0.0f, 0.0f, 10.0f));
    GetParam().build(target);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(0.0f), Vec3s::forward, hit, 100.0f));
    EXPECT_NEAR(hit.distance, GetParam().distance, kTolerance);
    EXPECT_NEAR(hit.normal.z, -1.0f, kTolerance); // every case is met head on
}

// For a shape centred on the object, the distance is 10 minus half its depth along z. The rows
// that set no size therefore pin the defaults too: radius 0.5, capsule height 2, box size 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapeTest,
    ::testing::Values(
        ShapeCase{"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(1.0f); }, 9.0f},
        ShapeCase{"SphereOffCentre",
                  [](GameObject& o) {
                      auto& s = o.AddComponent<SphereCollider>();
                      // The centre moves to z = 8, and the radius of 0.5 brings the front to 7.5.
                      s.SetCenter(Vec3(0.0f, 0.0f, -2.0f));
                  },
                  7.5f},
        ShapeCase{"SphereTakesTheLargestScale",
                  [](GameObject& o) {
                      // The factor of 4 lies across the ray, yet the sphere stays round and grows
                      // by it: radius 0.5 * 4 = 2, so the front is at 8.
                      o.transform().SetLocalScale(Vec3(1.0f, 4.0f, 1.0f));
                      o.AddComponent<SphereCollider>();
                  },
                  8.0f},
        ShapeCase{"CapsuleAlongZ",
                  [](GameObject& o) {
                      auto& c = o.AddComponent<CapsuleCollider>();
                      c.SetDirection(CapsuleDirection::Z);
                      // Height runs from tip to tip, so 4 reaches 2 each way. Were the caps added
                      // on top, the distance would be 7.5.
                      c.SetHeight(4.0f);
                  },
                  8.0f},
        ShapeCase{"CapsuleAlongYMetOnItsSide", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); },
                  9.5f},
        ShapeCase{"CapsuleAlongXMetOnItsSide",
                  [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetDirection(CapsuleDirection::X); },
                  9.5f},
        ShapeCase{"CapsuleScaledAlongItsAxis",
                  [](GameObject& o) {
                      o.transform().SetLocalScale(Vec3(1.0f, 1.0f, 2.0f));
                      o.AddComponent<CapsuleCollider>().SetDirection(CapsuleDirection::Z);
                  },
                  8.0f},
        ShapeCase{"BoxScaled",
                  [](GameObject& o) {
                      o.transform().SetLocalScale(Vec3(1.0f, 1.0f, 4.0f));
                      o.AddComponent<BoxCollider>();
                  },
                  8.0f},
        ShapeCase{"BoxUnderAScaledParent",
                  [](GameObject& o) {
                      o.transform().SetLocalScale(Vec3(3.0f));
                      // The box gets its scale from the parent alone: 2 * 3 = 6 deep, 3 of it in
                      // front of z = 10.
                      GameObject& child = o.scene().CreateGameObject("child", &o.transform());
                      child.AddComponent<BoxCollider>().SetSize(Vec3(2.0f));
                  },
                  7.0f},
        ShapeCase{"BoxTurnedAQuarterLiesAlongTheRay",
                  [](GameObject& o) {
                      o.transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
                      o.AddComponent<BoxCollider>().SetSize(Vec3(6.0f, 1.0f, 1.0f));
                  },
                  7.0f},
        ShapeCase{"ScaleSetAfterTheColliderJoined",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider>();
                      // Comes after the collider on purpose: a shape fixed when the collider was
                      // added would still report 9.5.
                      o.transform().SetLocalScale(Vec3(1.0f, 1.0f, 6.0f));
                  },
                  7.0f},
        ShapeCase{"SizeSetAfterTheColliderJoined",
                  [](GameObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(1.0f, 1.0f, 8.0f)); },
                  6.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, RayMeetsABoxTurnedCornerFirst) {
    GameObject& diamond = Box("diamond", Vec3(0.0f, 0.0f, 5.0f));
    diamond.transform().SetEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(0.2f, 0.0f, 0.0f), Vec3s::forward, hit, 100.0f));
    // The near corner is at x = 0, z = 5 - 0.7071. Its faces recede at 45 degrees, so 0.2 to the
    // side the surface lies 0.2 further off, about 4.4929. Aiming beside the corner also means a
    // single face is met, which settles the normal.
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f) + 0.2f, kTolerance);
    EXPECT_NEAR(glm::length(hit.normal - glm::normalize(Vec3(1.0f, 0.0f, -1.0f))), 0.0f, kTolerance);
}

TEST_F(PhysicsTest, NearestOfSeveralWhateverTheirOrder) {
    // The forward ray's answer, 4, is neither the first nor the last box created, so picking by
    // creation order would fail.
    for (float z : {12.0f, 4.0f, 8.0f})
        Box("at" + std::to_string(static_cast<int>(z)), Vec3(0.0f, 0.0f, z));
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(0.0f), Vec3s::forward, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "at4");
    ASSERT_TRUE(world().Raycast(Vec3(0.0f, 0.0f, 20.0f), -Vec3s::forward, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "at12");
}

TEST_F(PhysicsTest, ColliderBoundsFollowRotationAndScale) {
    GameObject& beam = Box("beam", Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 1.0f, 1.0f));
    beam.transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    beam.transform().SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
    const Bounds b = beam.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(glm::length(b.center() - Vec3(1.0f, 2.0f, 3.0f)), 0.0f, kTolerance);
    // Scale applies before rotation: (4, 1, 1) becomes (4, 2, 1), the quarter turn swaps x and z
    // to (1, 2, 4), and half of that is expected.
    EXPECT_NEAR(glm::length(b.extents() - Vec3(0.5f, 1.0f, 2.0f)), 0.0f, kTolerance);

    GameObject& pill = Object("pill", Vec3(0.0f));
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleDirection::X);
    EXPECT_NEAR(glm::length(capsule.bounds().extents() - Vec3(1.0f, 0.5f, 0.5f)), 0.0f, kTolerance);
}

// Boxes of size 1 at x = 0, 3 and 6; a sphere at (0, 0, 3); a trigger at (0, 0, -3).
class OverlapBoxTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The order of creation matters here, since the expected lists name the objects in this
        // order.
        Box("x0", Vec3(0.0f));
        Box("x3", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), false, 8);
        Box("x6", Vec3(6.0f, 0.0f, 0.0f));
        Object("ball", Vec3(0.0f, 0.0f, 3.0f)).AddComponent<SphereCollider>();
        Box("sensor", Vec3(0.0f, 0.0f, -3.0f), Vec3(1.0f), true);
    }
    std::vector<std::string> Overlap(const Vec3& center, const Vec3& halfExtents,
                                     const Quat& rotation = kIdentityRotation,
                                     LayerMask mask = LayerMask::Everything(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        const size_t count = world().OverlapBox(center, halfExtents, found, rotation, mask, triggers);
        EXPECT_EQ(count, found.size());
        return Names(found);
    }
    // Kept between calls within a test, so entries left over from an earlier query would show up
    // in the next result.
    std::vector<Collider*> found;
};

using Listed = std::vector<std::string>;

TEST_F(OverlapBoxTest, UnrotatedBoxes) {
    // The query ends at x = 2 and x3 begins at 2.5; a half extent of 3.6 reaches into it.
    EXPECT_EQ(Overlap(Vec3(0.0f), Vec3(2.0f, 1.0f, 1.0f)), Listed{"x0"});
    EXPECT_EQ(Overlap(Vec3(0.0f), Vec3(3.6f, 1.0f, 1.0f)), (Listed{"x0", "x3"}));
    EXPECT_EQ(Overlap(Vec3(0.0f), Vec3(2.4f, 1.0f, 1.0f)), Listed{"x0"}); // 0.1 short of x3
    EXPECT_EQ(Overlap(Vec3(0.0f), Vec3(10.0f, 1.0f, 4.0f)), (Listed{"x0", "x3", "x6", "ball", "sensor"}));
    EXPECT_EQ(Overlap(Vec3(0.0f, 5.0f, 0.0f), Vec3(10.0f, 1.0f, 4.0f)), Listed{});
    EXPECT_EQ(Overlap(Vec3(0.0f, 0.0f, 2.2f), Vec3(0.5f)), Listed{"ball"});
    // The boxes' bounds overlap, the sphere itself is 0.07 away from the box's corner.
    EXPECT_EQ(Overlap(Vec3(0.9f, 0.0f, 2.1f), Vec3(0.5f)), Listed{});
}

TEST_F(OverlapBoxTest, MaskAndTriggers) {
    const Vec3 everything(10.0f, 1.0f, 4.0f);
    EXPECT_EQ(Overlap(Vec3(0.0f), everything, kIdentityRotation, LayerMask::Layer(8)), Listed{"x3"});
    // Leaving out layer 8 drops x3, and Ignore drops the sensor.
    EXPECT_EQ(Overlap(Vec3(0.0f), everything, kIdentityRotation, ~LayerMask::Layer(8),
                      QueryTriggerInteraction::Ignore),
              (Listed{"x0", "x6", "ball"}));
}

TEST_F(OverlapBoxTest, RotatedBox) {
    // A thin bar along x misses the boxes at (±2, 0, -2) until it is turned onto one's diagonal.
    Box("diagonal", Vec3(2.0f, 0.0f, -2.0f), Vec3(0.4f));
    Box("across", Vec3(-2.0f, 0.0f, -2.0f), Vec3(0.4f));
    const Vec3 bar(4.0f, 0.1f, 0.1f);
    EXPECT_EQ(Overlap(Vec3(0.0f), bar), (Listed{"x0", "x3"}));
    const Quat turned = AngleAxis(45.0f, Vec3s::up); // +x turns toward -z
    // The bar now runs along (1, 0, -1). The centre of "diagonal" is 2.83 away on that line,
    // within the reach of 4, while "across" lies at a right angle to it. The nearest edge of x3 is
    // about 1.41 from the line, far more than the bar's 0.1.
    EXPECT_EQ(Overlap(Vec3(0.0f), bar, turned), (Listed{"x0", "diagonal"}));
}

TEST_F(OverlapBoxTest, SeesThisFramesMovesAndScales) {
    scene().FindByName("x6")->transform().SetPosition(Vec3(0.0f, 0.0f, -8.0f));
    scene().FindByName("x3")->transform().SetLocalScale(Vec3(1.0f, 1.0f, 12.0f)); // now reaches z = -6
    // The query spans z from -10.5 to -5.5. The stretched x3 reaches -6 and x6 now sits at -8, so
    // both count only if the new scale and position are used; the sensor ends at -3.5.
    EXPECT_EQ(Overlap(Vec3(0.0f, 0.0f, -8.0f), Vec3(4.0f, 1.0f, 2.5f)), (Listed{"x3", "x6"}));
}

TEST_F(OverlapBoxTest, ResultsReplaceWhatTheVectorHeld) {
    Overlap(Vec3(0.0f), Vec3(10.0f, 1.0f, 4.0f));
    // The first call left five colliders in the vector. This small query lies wholly inside x6, so
    // it also shows that being contained counts as overlapping.
    EXPECT_EQ(Overlap(Vec3(6.0f, 0.0f, 0.0f), Vec3(0.1f)), Listed{"x6"});
}

} // namespace
} // namespace sf::test
