// Building the UI's draw list each frame: a canvas of 200 image elements (sliced panels, icons,
// buttons, filled bars) and 20 rich-text labels, still and animated, and a pointer raycast over
// it. "allocs/frame" counts heap allocations per frame after warm-up; the budget is none.

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace sf::bench {
namespace {

using ui::Button;
using ui::Canvas;
using ui::CanvasGroup;
using ui::EventSystem;
using ui::Image;
using ui::RectTransform;
using ui::SpriteKit;
using ui::Text;

// Measures building a canvas into a draw list and raycasting into it, on one synthetic screen that
// MakeScreen sets up afresh for each benchmark. BuildRow fills the canvas and leaves handles in
// Screen, through which the animated run changes the elements without searching the tree. Each
// benchmark warms up first, then reads the allocation counter, loops, calls Report and only then
// resets the scene, so neither setup nor teardown enters the figures.
constexpr int kRows = 20; // each row: 10 images and 1 label

// Handles to the parts that move, plus the draw list. The list lives as long as the benchmark, so
// buffers grown during warm-up serve the measured builds too.
struct Screen {
    std::vector<Ref<RectTransform>> rows;
    std::vector<Ref<Image>> fills;
    std::vector<Ref<Text>> labels;
    Ref<Text> counter;
    DrawList2D list;
};

// Makes a child of `parent` and sets its size and position only; a caller that needs other anchors
// sets them on the returned transform, as BuildRow does for its panel.
RectTransform& Add(GameObject& parent, const char* name, Vec2 size, Vec2 position) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// An empty sprite name leaves the image's sprite as AddComponent made it, which is how the bar and
// its track are created.
Image& AddImage(GameObject& parent, const char* name, Vec2 size, Vec2 position, std::string_view sprite) {
    Image& image = Add(parent, name, size, position).gameObject().AddComponent<Image>();
    if (!sprite.empty()) image.sprite = SpriteKit::Get(sprite);
    return image;
}

void BuildRow(GameObject& canvas, int row, Screen& screen) {
    // Rows are 95 apart and 90 high, leaving a gap of 5: row 0 sits at y 900, row 1 at 805 and row
    // 19 at -905.
    RectTransform& panel = Add(canvas, "row", {1000, 90}, {0, 900.0f - 95.0f * static_cast<float>(row)});
    panel.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.9f;
    Image& background = panel.gameObject().AddComponent<Image>();
    background.sprite = SpriteKit::Get("panel");
    background.type = Image::Type::Sliced;
    background.color = Color::FromBytes(40, 60, 120);
    GameObject& p = panel.gameObject();
    AddImage(p, "star", {70, 70}, {-450, 0}, "star");
    AddImage(p, "star", {60, 60}, {-370, 0}, "star").color = Colors::yellow;
    AddImage(p, "lock", {60, 60}, {-300, 0}, "lock");
    AddImage(p, "gear", {60, 60}, {-230, 0}, "gear");
    Image& button = AddImage(p, "button", {200, 80}, {350, 0}, "button");
    button.type = Image::Type::Sliced;
    button.color = Color::FromBytes(70, 200, 90);
    button.gameObject().AddComponent<Button>();
    Image& ring = AddImage(p, "ring", {70, 70}, {200, 0}, "ring");
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillAmount = 0.6f;
    Image& bar = AddImage(p, "bar", {240, 24}, {0, -25}, "");
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.4f;
    bar.color = Colors::green;
    AddImage(p, "track", {240, 24}, {0, 25}, "").color = Colors::gray;

    Text& label = Add(p, "label", {520, 80}, {0, 0}).gameObject().AddComponent<Text>();
    label.SetFontSize(40);
    label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    label.Reserve(64);
    // Row 0 starts with the same sprite tag that the animated run writes before its number. The
    // other rows' markup is 58 characters long, within the 64 reserved above.
    label.SetText(row == 0 ? "<sprite=0> 0" : "LEVEL <b>12</b> <sprite=0> <color=#FFD700>1,250</color> x2");
    screen.rows.emplace_back(panel);
    // Two entries per row, ring then bar, so the animation drives radial and default fills alike.
    screen.fills.emplace_back(ring);
    screen.fills.emplace_back(bar);
    screen.labels.emplace_back(label);
    // The counter is also in `labels`, so in the animated run it both waves and changes its text.
    if (row == 0) screen.counter = label;
}

void MakeScreen(Screen& screen) {
    engine.Reset();
    Log::SetConsole(false);
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    SceneManager::EndFrame();
    Scene& scene = *SceneManager::activeScene();
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>().SetScreenSize({540, 960});
    for (int row = 0; row < kRows; ++row)
        BuildRow(root, row, screen);
    for (int i = 0; i < 3; ++i)
        Canvas::BuildAll(screen.list); // glyphs rasterised, buffers grown
}

// Must run after the timing loop, since it divides by the iterations done, and before the scene is
// reset. Vertices and commands describe the last build into the list; for the raycast, which
// builds nothing in its loop, that is the last warm-up build.
void Report(benchmark::State& state, const Screen& screen, long long allocationsBefore) {
    state.counters["allocs/frame"] = static_cast<double>(allocationCount.load() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(screen.list.vertices.size());
    state.counters["commands"] = static_cast<double>(screen.list.commands.size());
}

// Nothing changes between builds here, which gives the baseline for the animated run.
void BM_UiBuildStill(benchmark::State& state) {
    Screen screen;
    MakeScreen(screen);
    const long long before = allocationCount.load();
    for (auto _ : state) {
        Canvas::BuildAll(screen.list);
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
    Report(state, screen, before);
    SceneManager::Reset();
}
BENCHMARK(BM_UiBuildStill);

// Rows slide, bars fill, every label waves per character, and one counts up every frame.
void BM_UiBuildAnimated(benchmark::State& state) {
    Screen screen;
    MakeScreen(screen);
    // The tag and its space take 11 characters, matching kPrefix, and stay in place while the
    // number after them is rewritten. That leaves 21 bytes, enough for any int.
    char digits[32] = "<sprite=0> ";
    constexpr size_t kPrefix = 11;
    int frame = 0;
    const auto animate = [&] {
        const float t = static_cast<float>(frame) / 60.0f;
        for (size_t i = 0; i < screen.rows.size(); ++i) {
            RectTransform& row = *screen.rows[i];
            const Vec2 at = row.anchoredPosition();
            // Only x is replaced and y is read back, so a row keeps its height while it sways 20
            // units either way. Neighbouring rows are one radian apart in phase.
            row.SetAnchoredPosition({20.0f * std::sin(t + static_cast<float>(i)), at.y});
        }
        // The sine is scaled to stay between 0 and 1, starting from 0.5 at frame 0.
        for (const Ref<Image>& fill : screen.fills)
            fill->fillAmount = 0.5f + 0.5f * std::sin(t);
        // Offsets are assigned from the frame's time, not added up, so they stay within 6 units
        // either way. Each character runs one radian ahead of the one before it.
        for (const Ref<Text>& label : screen.labels) {
            const int count = label->characterCount();
            for (int c = 0; c < count; ++c)
                label->GetCharacter(c).offset.y = 6.0f * std::sin(t * 8.0f + static_cast<float>(c));
        }
        // Formats in place, with no heap string. to_chars writes no terminator, so the view's
        // length comes from the end pointer: frame 3 gives 21 after the prefix, 13 characters in
        // all.
        const auto end = std::to_chars(digits + kPrefix, digits + sizeof digits, frame * 7).ptr;
        screen.counter->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
        ++frame;
    };
    // MakeScreen warmed up only the still screen; these frames run the changing text and offsets
    // once or more before counting starts. The measured loop carries on from frame 3.
    for (int i = 0; i < 3; ++i) {
        animate();
        Canvas::BuildAll(screen.list);
    }
    const long long before = allocationCount.load();
    for (auto _ : state) {
        animate();
        Canvas::BuildAll(screen.list);
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
    Report(state, screen, before);
    SceneManager::Reset();
}
BENCHMARK(BM_UiBuildAnimated);

// What a touch costs: the topmost target under it, over the whole tree.
void BM_UiRaycast(benchmark::State& state) {
    Screen screen;
    MakeScreen(screen);
    const long long before = allocationCount.load();
    // Casts at the same point each time, against a canvas that does not change, so iterations are
    // comparable; DoNotOptimize keeps the unused result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(Canvas::RaycastAll({445, 480}));
    Report(state, screen, before);
    SceneManager::Reset();
}
BENCHMARK(BM_UiRaycast);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
