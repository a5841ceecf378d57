// Frames of the renderer in an offscreen GL ES context (Mesa's software rasteriser here):
// 2,000 figures of 12 primitives each, as 12 mesh renderers per figure or one skinned renderer,
// at the lowest and highest quality; and a small scene of about 2,000 triangles. "Collect" is the
// engine's own CPU work of a frame (gathering, culling, batching: no GL). "Submit" adds the GL
// calls, which on the software rasteriser include transforming every vertex on this thread;
// "Finished" waits until the picture is done.
#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace sf::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The meshes are shared by pointer, so no figure or box makes a copy of its own.
struct Parts {
    std::shared_ptr<const Mesh> head = std::make_shared<Mesh>(Primitives::Sphere(0.5f, 8, 6, Faceting::Flat));
    std::shared_ptr<const Mesh> limb = std::make_shared<Mesh>(Primitives::Capsule(0.5f, 2.0f, 8, 4));
    std::shared_ptr<const Mesh> hip = std::make_shared<Mesh>(Primitives::Box());
};

// Head, neck, torso, hip, and two segments of each arm and leg: 12 primitives, 1.8 units tall.
struct Bone {
    // Relative to the figure's root, which stands at height 0.
    Vec3 position;
    Vec3 scale;
    int mesh; // 0 head, 1 limb, 2 box
};
// The head is a sphere of radius 0.5 scaled by 0.3, so its top is at 1.65 + 0.15 = 1.8.
constexpr Bone kBones[12] = {
    {{0, 1.65f, 0}, {0.3f, 0.3f, 0.3f}, 0},        {{0, 1.45f, 0}, {0.08f, 0.05f, 0.08f}, 1},
    {{0, 1.15f, 0}, {0.16f, 0.25f, 0.16f}, 1},     {{0, 0.9f, 0}, {0.3f, 0.1f, 0.2f}, 2},
    {{-0.2f, 1.2f, 0}, {0.06f, 0.12f, 0.06f}, 1},  {{-0.2f, 0.95f, 0}, {0.06f, 0.12f, 0.06f}, 1},
    {{0.2f, 1.2f, 0}, {0.06f, 0.12f, 0.06f}, 1},   {{0.2f, 0.95f, 0}, {0.06f, 0.12f, 0.06f}, 1},
    {{-0.1f, 0.65f, 0}, {0.07f, 0.14f, 0.07f}, 1}, {{-0.1f, 0.3f, 0}, {0.07f, 0.14f, 0.07f}, 1},
    {{0.1f, 0.65f, 0}, {0.07f, 0.14f, 0.07f}, 1},  {{0.1f, 0.3f, 0}, {0.07f, 0.14f, 0.07f}, 1},
};

// Holds everything one benchmark needs: context, renderer, scene and shared assets. The
// constructor does the setup and the warm-up frames; callers must check valid before using the
// rest, because on failure the scene is left empty.
class RenderBench {
public:
    explicit RenderBench(int figures, bool skinned, int quality) {
        // The level is global rather than part of this object, so each bench sets its own, before
        // the renderer starts up and draws its first frames.
        QualitySettings::SetQualityLevel(quality);
        // The renderer is initialised only if the context was created, since it needs one.
        valid = context.Create(kWidth, kHeight) && renderer.Initialize();
        if (!valid) return;
        BuildWorld();
        for (int i = 0; i < figures; ++i)
            (skinned ? AddSkinnedFigure(i) : AddFigure(i));
        // The first frames compile the shaders (the driver's own variants too) and upload the meshes.
        for (int i = 0; i < 3; ++i) Render();
        // Waits for the warm-up work, so that none of it spills into the timed loop.
        glFinish();
    }
    void Render() {
        Scene* scenes[] = {&scene};
        renderer.Render(scenes, kWidth, kHeight, nullptr);
    }
    // Lays boxes in rows of eight, one unit apart: box 10 lands at x = 2 - 3.5 = -1.5 and z = 4 +
    // 1 = 5. These come after the constructor's warm-up, so render once more before measuring.
    void AddBoxes(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& o = scene.CreateGameObject("box");
            o.transform().SetPosition(
                Vec3(static_cast<float>(i % 8) - 3.5f, 0.5f, 4.0f + static_cast<float>(i / 8)));
            o.transform().SetLocalScale(Vec3(0.6f));
            o.AddComponent<MeshRenderer>(parts.hip, team);
        }
    }

    // Declared first so that it is destroyed last, after the members below that may hold GL
    // objects.
    OffscreenGlContext context;
    SceneRenderer renderer;
    Scene scene{"bench"};
    Parts parts;
    // One material for all the boxes and figures, except for the skinned figures that take their
    // own copy.
    std::shared_ptr<Material> team = std::make_shared<Material>(Color::FromBytes(40, 120, 255));
    bool valid = false;

private:
    // The camera stands 14 up and 16 back, tilted down over the crowd, whose 2,000 figures reach
    // from z = 0 to 39.2.
    void BuildWorld() {
        GameObject& cam = scene.CreateGameObject("camera");
        cam.SetTag(Camera::kMainCameraTag);
        cam.transform().SetPosition(Vec3(0, 14, -16));
        cam.transform().SetEulerAngles(Vec3(35, 0, 0));
        cam.AddComponent<Camera>().farClipPlane = 200.0f;
        scene.CreateGameObject("sun").AddComponent<DirectionalLight>().SetDirection(Vec3(0.4f, -1.0f, 0.5f));
        RenderSettings& settings = scene.System<RenderSettings>();
        settings.fog = true;
        GameObject& ground = scene.CreateGameObject("road");
        ground.transform().SetPosition(Vec3(0, 0, 40));
        ground.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Plane),
                                          std::make_shared<Material>(Color(0.9f, 0.9f, 0.85f)));
    }
    // Any index other than 0 or 1 gives the box. Returning a reference avoids touching the shared
    // pointer's count.
    const std::shared_ptr<const Mesh>& MeshOf(int index) const {
        return index == 0 ? parts.head : index == 1 ? parts.limb : parts.hip;
    }
    // The integer division picks the row. Figure 85 is in column 5 of row 2, so x = 3 - 12 = -9
    // and z = 1.6.
    Vec3 Place(int i) const {
        // 40 across, 50 deep: the whole crowd in view, the worst case for culling.
        return {static_cast<float>(i % 40) * 0.6f - 12.0f, 0.0f, static_cast<float>(i / 40) * 0.8f};
    }
    // Every part is a child object with its own renderer, so 2,000 figures make 24,000 mesh
    // renderers.
    void AddFigure(int i) {
        GameObject& root = scene.CreateGameObject("figure");
        root.transform().SetPosition(Place(i));
        for (const Bone& b : kBones) {
            GameObject& part = scene.CreateGameObject("part", &root.transform());
            part.transform().SetLocalPosition(b.position);
            part.transform().SetLocalScale(b.scale);
            part.AddComponent<MeshRenderer>(MeshOf(b.mesh), team);
        }
    }
    // The same figure with one renderer and 12 bones. The part's scale goes into the matrix passed
    // to AddPart, not the bone's transform, so the bones themselves stay unscaled.
    void AddSkinnedFigure(int i) {
        GameObject& root = scene.CreateGameObject("figure");
        root.transform().SetPosition(Place(i));
        auto& skin = root.AddComponent<SkinnedMeshRenderer>();
        skin.SetSharedMaterial(team);
        for (const Bone& b : kBones) {
            GameObject& bone = scene.CreateGameObject("bone", &root.transform());
            bone.transform().SetLocalPosition(b.position);
            skin.AddPart(bone.transform(), MeshOf(b.mesh), glm::scale(Mat4(1.0f), b.scale));
        }
        // Applies to figures 0, 3, 6 and so on, 667 of 2,000, which therefore no longer share the
        // team material.
        if (i % 3 == 0) skin.material().color = Color::FromBytes(255, 80, 40); // some own copies
    }
};

// Call after the timed loop. The draw counters describe the last frame rendered, while allocations
// are averaged over all iterations.
void Report(benchmark::State& state, const RenderBench& bench, long long allocationsBefore) {
    const FrameStats& s = bench.renderer.stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadowDraws"] = s.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["instances"] = static_cast<double>(s.meshInstances);
    state.counters["allocs/frame"] = static_cast<double>(allocationCount.load() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
}

// Without finish, the loop times Render alone and work may still be queued when an iteration ends.
// With it, each iteration waits for its picture.
void Figures(benchmark::State& state, bool skinned, bool finish) {
    RenderBench bench(2000, skinned, static_cast<int>(state.range(0)));
    if (!bench.valid) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    // Read after the bench is built, so setup and warm-up allocations are not counted.
    const long long before = allocationCount.load();
    for (auto _ : state) {
        bench.Render();
        if (finish) glFinish();
    }
    Report(state, bench, before);
    // Drains whatever is still queued before the bench and its context are destroyed.
    glFinish();
}

// Drives a batcher by hand over the bench's scene, without calling Render in the loop. A GL
// context is still required, because RenderBench builds its renderer and warms it up.
void BM_SkinnedFiguresCollect(benchmark::State& state) {
    RenderBench bench(2000, true, 0);
    if (!bench.valid) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    // Taking the front camera relies on BuildWorld having added one, which it does whenever the
    // bench is valid.
    const Camera* camera = bench.scene.FindSystem<RenderRegistry>()->cameraList().front();
    const auto& renderers = bench.scene.FindSystem<RenderRegistry>()->rendererList();
    DrawBatcher batcher;
    auto collect = [&] {
        // Rebuilt on each pass so that its cost is included. The batcher receives its address, so
        // it stays in scope until End has run.
        const Frustum frustum(camera->viewProjectionMatrix());
        batcher.Begin(&frustum, camera->transform().position());
        for (const Renderer* r : renderers)
            r->CollectDraws(batcher);
        batcher.End();
    };
    collect(); // the first frame grows the batches
    const long long before = allocationCount.load();
    for (auto _ : state) {
        collect();
        benchmark::DoNotOptimize(batcher.drawCount());
    }
    // Both counters come from the last pass; the scene does not change between passes.
    state.counters["draws"] = static_cast<double>(batcher.drawCount());
    state.counters["instances"] = static_cast<double>(batcher.instanceCount());
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount.load() - before) / static_cast<double>(state.iterations());
}

void BM_FiguresSubmit(benchmark::State& state) {
    Figures(state, false, false);
}
void BM_SkinnedFiguresSubmit(benchmark::State& state) {
    Figures(state, true, false);
}
void BM_SkinnedFiguresFinished(benchmark::State& state) {
    Figures(state, true, true);
}

// About 2,000 triangles at 540 x 960, finished: the per-frame floor of the software rasteriser.
void BM_SmallSceneFinished(benchmark::State& state) {
    // With no figures the scene starts as just the camera, light and ground. The 160 boxes at 12
    // triangles each then add 1,920.
    RenderBench bench(0, false, static_cast<int>(state.range(0)));
    if (!bench.valid) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    bench.AddBoxes(160);
    // An extra frame outside the measurement takes the first-time cost of the newly added boxes.
    bench.Render();
    const long long before = allocationCount.load();
    for (auto _ : state) {
        bench.Render();
        glFinish();
    }
    Report(state, bench, before);
}

// Takes no Arg, because the quality level is fixed at 0 inside.
BENCHMARK(BM_SkinnedFiguresCollect)->Unit(benchmark::kMillisecond);
// Arg is the quality level, read back through state.range(0): 0 is the lowest and 3 the highest.
BENCHMARK(BM_FiguresSubmit)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinnedFiguresSubmit)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinnedFiguresFinished)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallSceneFinished)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
