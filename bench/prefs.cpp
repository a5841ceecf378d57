// Stored preferences: one durable write (a committed WAL transaction), and reads from the cache.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/prefs/Preferences.h"

namespace sf::bench {
namespace {

// Owns a temporary directory with a unique name and deletes it with its contents on destruction.
// Copying is disabled because two owners would delete the same directory.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sf_bench_prefs_XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable string. If it fails, path stays
        // empty.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        // Selects the overload that reports errors instead of throwing, since an exception leaving
        // a destructor ends the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_PrefsDurableWriteInt(benchmark::State& state) {
    // Declared before prefs so that it is destroyed after it: the store goes away before its
    // directory is removed.
    const BenchFolder folder;
    Preferences prefs;
    if (!prefs.Open(folder.path)) return state.SkipWithError("cannot open the store");
    int value = 0;
    for (auto _ : state)
        if (!prefs.SetInt("LevelNo", ++value)) return state.SkipWithError("write failed");
}
BENCHMARK(BM_PrefsDurableWriteInt);

void BM_PrefsDurableWriteRecord(benchmark::State& state) {
    const BenchFolder folder;
    Preferences prefs;
    if (!prefs.Open(folder.path)) return state.SkipWithError("cannot open the store");
    std::string record =
        R"({"weaponFlags":[0,0,0,0,0,0,0,0,0,0,0,0],"isSkinUnlockedFlags":[0,0,0,0,0,0,0,0,0,0,0,0]})";
    for (auto _ : state) {
        // Index 16 is the first flag, just after {"weaponFlags":[ which fills 0 to 15. Flipping it
        // makes each write differ from the last while the length stays the same.
        record[16] = record[16] == '0' ? '1' : '0';
        if (!prefs.SetString("Record", record)) return state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PrefsDurableWriteRecord);

void BM_PrefsCachedReadInt(benchmark::State& state) {
    Preferences prefs;
    if (!prefs.OpenInMemory()) return state.SkipWithError("cannot open the store");
    for (int i = 0; i < 200; ++i)
        if (!prefs.SetInt("key " + std::to_string(i), i)) return state.SkipWithError("write failed");
    // Taken after the 200 writes, so their allocations are left out. "key 117" is one of the keys
    // written, so the reads find a value.
    const long long before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("key 117"));
    state.counters["allocs/read"] =
        static_cast<double>(allocationCount.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrefsCachedReadInt);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
