#pragma once
// Groups a frame's mesh instances into instanced draws. Instances of one mesh whose materials
// agree on everything but colour share a batch: the colour travels per instance, so renderers
// with their own material copies still draw together. Opaque batches come out sorted by queue,
// shading and mesh; blended instances back to front, merged into runs where neighbours share a
// batch. Batches live across frames and keep their memory, so a steady frame allocates nothing.
// Each frame overwrites a batch's instances in place and notes the range that differs from the
// last frame, so an upload can skip what did not change.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

namespace sf {

// The per-instance vertex attributes.
struct InstanceData {
    Mat4 model{1.0f};
    Color color;
};

struct BatchKey {
    std::uint32_t meshId = 0;
    const Image* texture = nullptr;
    int queue = Material::kOpaqueQueue;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool castShadows = true;
    bool receiveShadows = true;
    bool shadowOnly = false; // out of view, but its shadow may fall into it

    friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

// Instances [begin, end) of a batch.
struct InstanceRange {
    std::uint32_t begin = 0, end = 0;

    [[nodiscard]] bool empty() const noexcept { return begin >= end; }
    void Include(std::uint32_t index) noexcept;
    void Include(const InstanceRange& other) noexcept;
};

struct DrawBatch {
    BatchKey key;
    const Mesh* mesh = nullptr;          // valid for the frame it was filled in
    std::vector<InstanceData> instances; // opaque batches only
    InstanceRange changed;               // instances that differ from last frame's at their index
    std::uint64_t lastUsedFrame = 0;
};

// Consecutive blended instances of one batch, drawn with one call.
struct DrawRun {
    std::uint32_t batch = 0;
    std::uint32_t first = 0; // into blendedInstances()
    std::uint32_t count = 0;
};

class DrawBatcher {
public:
    DrawBatcher();

    // Starts a frame. With a view frustum, instances whose world box lies outside it, or wholly
    // farther than `viewReach` from the view position, are dropped, unless they cast shadows and
    // lie inside `shadowFrustum`: those go to shadow-only batches.
    void Begin(const Frustum* cullFrustum, const Vec3& viewPosition, const Frustum* shadowFrustum = nullptr,
               float viewReach = std::numeric_limits<float>::infinity());
    // False when the instance was culled.
    bool Add(const Mesh& mesh, const Mat4& model, const Material& material, bool castShadows,
             bool receiveShadows);
    // Sorts what was added. Call once before reading the results.
    void End();

    [[nodiscard]] const DrawBatch& batch(std::uint32_t index) const { return batches[index]; }
    [[nodiscard]] size_t batchCount() const noexcept { return batches.size(); }
    [[nodiscard]] std::span<const std::uint32_t> opaqueOrder() const noexcept { return opaque; }
    // Casters out of view, for the shadow pass only.
    [[nodiscard]] std::span<const std::uint32_t> shadowOnlyOrder() const noexcept { return shadowOnly; }
    [[nodiscard]] std::span<const DrawRun> blendedRuns() const noexcept { return runs; }
    [[nodiscard]] std::span<const InstanceData> blendedInstances() const noexcept { return sortedBlended; }
    // Opaque batches plus blended runs: the draw calls of the colour pass.
    [[nodiscard]] size_t drawCount() const noexcept { return opaque.size() + runs.size(); }
    [[nodiscard]] size_t instanceCount() const noexcept { return added; }
    [[nodiscard]] size_t culledCount() const noexcept { return culled; }
    [[nodiscard]] size_t triangleCount() const noexcept { return triangles; }
    // Rises whenever batch indices change meaning (stale batches were forgotten).
    [[nodiscard]] std::uint64_t indexEpoch() const noexcept { return epoch; }

private:
    struct KeyHash {
        size_t operator()(const BatchKey& k) const noexcept;
    };
    struct Blended {
        std::uint32_t batch;
        float depth; // squared distance to the view position
        InstanceData instance;
    };

    // The last keys looked up: a frame's renderers mostly repeat a few keys, so the hash is rare.
    struct RecentKey {
        BatchKey key;
        std::uint32_t batch = 0;
    };
    static constexpr size_t kRecentKeys = 4;

    [[nodiscard]] bool InView(const Bounds& box) const noexcept;
    std::uint32_t BatchFor(const BatchKey& key, const Mesh& mesh);
    void Store(DrawBatch& batch, const InstanceData& instance);
    void PruneStaleBatches();

    std::vector<DrawBatch> batches;
    std::vector<std::uint32_t> filled; // by batch: instances stored this frame
    std::unordered_map<BatchKey, std::uint32_t, KeyHash> lookup;
    std::array<RecentKey, kRecentKeys> recent{};
    size_t recentCount = 0, recentNext = 0;
    std::vector<std::uint32_t> opaque;
    std::vector<std::uint32_t> shadowOnly;
    std::vector<Blended> blended;
    std::vector<std::uint32_t> blendedOrder;
    std::vector<InstanceData> sortedBlended;
    std::vector<DrawRun> runs;
    Frustum frustum;
    Frustum casterFrustum;
    bool culling = false;
    bool casterCulling = false;
    Vec3 viewPoint{0.0f};
    float reach = std::numeric_limits<float>::infinity();
    std::uint64_t frame = 0;
    std::uint64_t epoch = 0;
    size_t added = 0, culled = 0, triangles = 0; // in view
};

} // namespace sf
