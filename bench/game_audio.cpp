// Audio costs: synthesising the game's clips and tunes at start, and starting one-shots in a frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/core/GameClips.h"
#include "game/core/GameTunes.h"

namespace sf::bench {
namespace {

void BM_SynthesiseGameClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::RenderAll(game::GameClips::Recipes()));
}

// Each tune is rendered once, when the first game scene wakes: a cost of the start.
void BM_RenderGameTunes(benchmark::State& state) {
    for (auto _ : state)
        for (const Tune& tune : game::GameTunes::Tunes()) benchmark::DoNotOptimize(MusicSynth::Render(tune));
}

// Four overlapping one-shots with a pitch change, as a busy frame of the game makes them.
void BM_OneShotsOnTheNullDevice(benchmark::State& state) {
    const std::vector<AudioClip> clips = ClipSynth::RenderAll(game::GameClips::Recipes());
    NullAudioDevice device;
    AudioSource source(device);
    const long long before = allocationCount.load();
    float pitch = 0.6f;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            source.SetPitch(pitch);
            source.PlayOneShot(clips[static_cast<std::size_t>(i) % clips.size()], 0.5f);
            pitch = pitch > 1.0f ? 0.6f : pitch + 0.05f;
        }
        device.Update(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount.load() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_SynthesiseGameClips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGameTunes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneShotsOnTheNullDevice)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
