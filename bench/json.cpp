// JSON records: reading and writing a document the size of a large level (about 2,000 objects).
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace sf::bench {
namespace {

enum class Kind { Plain = 0, Hollow = 1, Heavy = 2 };

// MakeDocument fills this by position, so the order of the members matters there as well as their
// types. The same Fields list serves both Json::Serialise and Json::Parse.
struct Placed {
    Vec3 position{};
    Vec3 rotation{};
    int health = 0;
    int damage = 0;
    bool active = false;
    Kind kind = Kind::Plain;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Rotation", rotation);
        f.Field("Health", health);
        f.Field("Damage", damage);
        f.Field("IsActive", active);
        f.Field("Kind", kind);
    }
};

struct Tinted {
    Vec3 position{};
    float size = 0.0f;
    Color tint{0, 0, 0, 0};
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Size", size);
        f.Field("Tint", tint);
    }
};

// Nests the two record types as arrays, so one call on this type walks every object.
struct LargeDocument {
    std::vector<Placed> placed;
    std::vector<Tinted> tinted;
    void Fields(JsonFields& f) {
        f.Field("Placed", placed);
        f.Field("Tinted", tinted);
    }
};

// Uses no random numbers, so both benchmarks work on identical data: 1,800 + 200 objects. Placed
// number 10, for example, gets x = 10 % 7 - 3 = 0, z = 13.7, health 20, damage 1, active true and
// kind Hollow.
LargeDocument MakeDocument() {
    LargeDocument d;
    for (int i = 0; i < 1800; ++i) {
        const float z = static_cast<float>(i) * 1.37f;
        d.placed.push_back({{static_cast<float>(i % 7) - 3.0f, 0.5f, z},
                            {0, static_cast<float>(i % 360), 0},
                            10 + i % 50,
                            i % 9,
                            i % 2 == 0,
                            static_cast<Kind>(i % 3)});
    }
    // Sizes run from 1.5 up to 3.49 at i = 199.
    for (int i = 0; i < 200; ++i)
        d.tinted.push_back({{1.25f, 0, static_cast<float>(i) * 9.1f},
                            1.5f + 0.01f * static_cast<float>(i),
                            {0.9f, 0.2f, 0.1f, 1}});
    return d;
}

void BM_JsonParseLargeDocument(benchmark::State& state) {
    // Built before the loop so that only parsing is timed.
    const std::string text = Json::Serialise(MakeDocument());
    for (auto _ : state) {
        // A new document each time, so growing its vectors and freeing them count towards the
        // parse.
        LargeDocument d;
        if (!Json::Parse(text, d, "bench")) return state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(d.placed.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseLargeDocument)->Unit(benchmark::kMicrosecond);

void BM_JsonSerialiseLargeDocument(benchmark::State& state) {
    const LargeDocument d = MakeDocument();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Building and freeing the string both fall inside the timed loop.
        const std::string text = Json::Serialise(d);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The document is constant, so the size of the last text stands for every iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonSerialiseLargeDocument)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
