// Text layout costs: a rich-text label laid out after a change, an unchanged label's per-frame
// check, auto-size, and rasterising glyphs into the atlas. "allocs" counts heap allocations per
// iteration; the frame path must show 0.

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>


namespace {

// 40 characters shown (29 with a quad): bold, colour, size and a sprite, as a results panel has them.
constexpr const char* kLabels[2] = {
    "<b>Level <color=yellow>12</color> complete!</b>\n<size=24>Best run 1.2K</size> <sprite=0> +2500",
    "<b>Level <color=yellow>13</color> complete!</b>\n<size=24>Best run 1.3K</size> <sprite=0> +2600",
};

sf::Font& BenchFont() {
    static sf::Font font;
    static const bool loaded = [] {
        sf::Log::SetConsole(false);
        const bool ok = font.LoadDefault();
        font.Prewarm("Best run 0123456789.K+", sf::FontWeight::Regular);
        font.Prewarm("Level 0123456789 complete!", sf::FontWeight::Bold);
        return ok;
    }();
    (void)loaded;
    return font;
}

sf::TextSettings LabelSettings() {
    sf::TextSettings settings;
    settings.fontSize = 48.0f;
    settings.horizontal = sf::HorizontalAlignment::Center;
    settings.vertical = sf::VerticalAlignment::Middle;
    return settings;
}

void ReportAllocations(benchmark::State& state, int64_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(sf::bench::allocationCount.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_LayoutChangedRichLabel(benchmark::State& state) {
    sf::Font& font = BenchFont();
    sf::TextLayout layout;
    layout.Reserve(128);
    layout.SetSettings(LabelSettings());
    layout.SetRect({0.0f, 0.0f, 800.0f, 200.0f});
    layout.SetText(kLabels[1]);
    layout.Update(font);
    state.counters["shown"] = static_cast<double>(layout.Characters().back().characterIndex + 1);
    state.counters["quads"] = static_cast<double>(layout.Characters().size());
    int which = 0;
    const long long before = sf::bench::allocationCount.load();
    for (auto _ : state) {
        layout.SetText(kLabels[which]);
        which ^= 1;
        benchmark::DoNotOptimize(layout.Update(font));
        benchmark::DoNotOptimize(layout.Characters().data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_LayoutChangedRichLabel);

void BM_UpdateUnchangedRichLabel(benchmark::State& state) {
    sf::Font& font = BenchFont();
    sf::TextLayout layout;
    layout.SetSettings(LabelSettings());
    layout.SetRect({0.0f, 0.0f, 800.0f, 200.0f});
    layout.SetText(kLabels[0]);
    layout.Update(font);
    const long long before = sf::bench::allocationCount.load();
    for (auto _ : state) {
        layout.SetText(kLabels[0]); // what a label that sets its text every frame does
        benchmark::DoNotOptimize(layout.Update(font));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_UpdateUnchangedRichLabel);

void BM_LayoutChangedAutoSizedLabel(benchmark::State& state) {
    sf::Font& font = BenchFont();
    sf::TextSettings settings = LabelSettings();
    settings.autoSize = true;
    settings.minFontSize = 12.0f;
    settings.maxFontSize = 96.0f;
    sf::TextLayout layout;
    layout.Reserve(128);
    layout.SetSettings(settings);
    layout.SetRect({0.0f, 0.0f, 400.0f, 120.0f});
    int which = 0;
    const long long before = sf::bench::allocationCount.load();
    for (auto _ : state) {
        layout.SetText(kLabels[which]);
        which ^= 1;
        benchmark::DoNotOptimize(layout.Update(font));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_LayoutChangedAutoSizedLabel);

// First use of the 95 printable ASCII glyphs of one face: what text costs the first time it shows.
void BM_RasteriseAsciiGlyphs(benchmark::State& state) {
    sf::Log::SetConsole(false);
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += c;
    sf::Font font;
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = font.LoadDefault();
        state.ResumeTiming();
        font.Prewarm(ascii, sf::FontWeight::Bold);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["glyphs"] = static_cast<double>(ascii.size());
    state.counters["atlas_version"] = static_cast<double>(font.Atlas().Version());
}
BENCHMARK(BM_RasteriseAsciiGlyphs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
