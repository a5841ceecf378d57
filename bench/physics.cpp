// Physics costs: one fixed step of trigger dispatch with 2,000 kinematic bodies moving through
// 200 triggers, and ray casts and box overlaps against a scene of 300 boxes. "allocs" counts heap
// allocations per iteration once warm: the frame path should show 0.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"

// Bullet allocates through its own hook (malloc by default), past operator new: count it too.
// Declared here because Bullet's headers are the physics module's private business.
using btAllocFunc = void*(std::size_t);
using btFreeFunc = void(void*);
void btAlignedAllocSetCustom(btAllocFunc* allocFunc, btFreeFunc* freeFunc);

namespace {

void* CountedBulletAlloc(std::size_t size) {
    sf::bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

const bool bulletCounted = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, std::free);
    return true;
}();

long long Allocations() {
    return sf::bench::allocationCount.load(std::memory_order_relaxed);
}

} // namespace

namespace sf {
namespace {

class EventCounter : public Component {
public:
    long long events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

Scene& FreshScene() {
    Log::SetConsole(false);
    bench::engine.Reset();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    SceneManager::EndFrame();
    return *SceneManager::activeScene();
}

Vec3 Uniform(const Vec3& min, const Vec3& max) {
    return {Random::Range(min.x, max.x), Random::Range(min.y, max.y), Random::Range(min.z, max.z)};
}

// A road 20 wide and 400 long: 200 trigger gates in a 10 x 20 grid, 2,000 small kinematic bodies
// moving along it at 6 units a second (0.1 a step), wrapping round at the end.
void BM_TriggerStep(benchmark::State& state) {
    Scene& scene = FreshScene();
    Random::Seed(7);
    constexpr float kLength = 400.0f;
    std::vector<EventCounter*> counters;
    for (int i = 0; i < 200; ++i) {
        GameObject& gate = scene.CreateGameObject("gate");
        gate.transform().SetPosition(
            Vec3(-9.0f + 2.0f * static_cast<float>(i % 10), 0.0f, 20.0f * static_cast<float>(i / 10)));
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize(Vec3(1.5f, 2.0f, 6.0f));
        box.SetIsTrigger(true);
        counters.push_back(&gate.AddComponent<EventCounter>());
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < 2000; ++i) {
        GameObject& mover = scene.CreateGameObject("mover");
        mover.transform().SetPosition(Uniform(Vec3(-10.0f, 0.0f, 0.0f), Vec3(10.0f, 0.0f, kLength)));
        mover.AddComponent<SphereCollider>().SetRadius(0.3f);
        mover.AddComponent<Rigidbody>().SetIsKinematic(true);
        movers.push_back(&mover.transform());
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    auto step = [&] {
        for (Transform* t : movers) {
            Vec3 p = t->localPosition();
            p.z = p.z + 0.1f >= kLength ? 0.0f : p.z + 0.1f;
            t->SetLocalPosition(p);
        }
        world.FixedStep();
    };
    for (int i = 0; i < 600; ++i)
        step(); // ten seconds: every pool and list at its working size

    long long eventsBefore = 0;
    for (const EventCounter* c : counters)
        eventsBefore += c->events;
    const long long allocationsBefore = Allocations();
    for (auto _ : state)
        step();
    long long events = -eventsBefore;
    for (const EventCounter* c : counters)
        events += c->events;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(Allocations() - allocationsBefore) / iterations;
    state.counters["events"] = static_cast<double>(events) / iterations;
    state.counters["overlaps"] = static_cast<double>(world.triggerOverlapCount());
    SceneManager::Reset();
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

// 300 boxes on eight layers in a 40 x 10 x 200 block; rays from the near end along the road,
// each against a mask of half the layers, 30 units long or 150.
struct QueryScene {
    Scene& scene = FreshScene();
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    std::vector<Vec3> origins, directions;

    QueryScene() {
        Random::Seed(11);
        for (int i = 0; i < 300; ++i) {
            GameObject& box = scene.CreateGameObject("box");
            box.SetLayer(8 + i % 8);
            box.transform().SetPosition(Uniform(Vec3(-20.0f, 0.0f, 10.0f), Vec3(20.0f, 10.0f, 210.0f)));
            box.transform().SetEulerAngles(Vec3(0.0f, Random::Range(0.0f, 90.0f), 0.0f));
            box.AddComponent<BoxCollider>().SetSize(Uniform(Vec3(0.5f), Vec3(3.0f)));
        }
        for (int i = 0; i < 1000; ++i) {
            origins.push_back(Uniform(Vec3(-20.0f, 0.0f, 0.0f), Vec3(20.0f, 10.0f, 5.0f)));
            directions.push_back(glm::normalize(Uniform(Vec3(-0.2f, -0.05f, 1.0f), Vec3(0.2f, 0.05f, 1.0f))));
        }
        for (int i = 0; i < 120; ++i)
            world.FixedStep(); // two seconds: the broadphase tree settles
    }
};

void BM_Raycast1000(benchmark::State& state) {
    QueryScene q;
    const auto length = static_cast<float>(state.range(0));
    const LayerMask mask(0x0f00u);
    RaycastHit hit;
    auto castAll = [&] {
        int hits = 0;
        for (size_t i = 0; i < q.origins.size(); ++i)
            hits += q.world.Raycast(q.origins[i], q.directions[i], hit, length, mask);
        return hits;
    };
    int hits = castAll(); // warm: Bullet's traversal stack grows once
    const long long allocationsBefore = Allocations();
    for (auto _ : state) {
        hits = castAll();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["allocs"] =
        static_cast<double>(Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(q.origins.size()));
    SceneManager::Reset();
}
BENCHMARK(BM_Raycast1000)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond);

// Boxes of 8 x 2 x 6 at the same 1,000 points pushed 20 ahead.
void BM_OverlapBox1000(benchmark::State& state) {
    QueryScene q;
    std::vector<Collider*> found;
    found.reserve(64);
    auto overlapAll = [&] {
        size_t total = 0;
        for (const Vec3& origin : q.origins)
            total += q.world.OverlapBox(origin + Vec3(0.0f, 0.0f, 20.0f), Vec3(4.0f, 1.0f, 3.0f), found);
        return total;
    };
    size_t total = overlapAll();
    const long long allocationsBefore = Allocations();
    for (auto _ : state) {
        total = overlapAll();
        benchmark::DoNotOptimize(total);
    }
    state.counters["allocs"] =
        static_cast<double>(Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(total);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(q.origins.size()));
    SceneManager::Reset();
}
BENCHMARK(BM_OverlapBox1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf

BENCHMARK_MAIN();
