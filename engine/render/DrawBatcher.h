#pragma once
// Groups a frame's mesh instances into instanced draws. Instances of one mesh whose materials
// agree on everything but colour share a batch: the colour travels per instance, so renderers
// with their own material copies still draw together. Opaque batches come out sorted by queue,
// shading and mesh; blended instances back to front, merged into runs where neighbours share a
// batch. Batches live across frames and keep their memory, so a steady frame allocates nothing.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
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

struct DrawBatch {
    BatchKey key;
    const Mesh* mesh = nullptr;          // valid for the frame it was filled in
    std::vector<InstanceData> instances; // opaque batches only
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

    // Starts a frame. With a view frustum, instances whose bounds lie outside it are dropped,
    // unless they cast shadows and lie inside `shadowFrustum`: those go to shadow-only batches.
    void Begin(const Frustum* cullFrustum, const Vec3& viewPosition, const Frustum* shadowFrustum = nullptr);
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

private:
    struct KeyHash {
        size_t operator()(const BatchKey& k) const noexcept;
    };
    struct Blended {
        std::uint32_t batch;
        float depth; // squared distance to the view position
        InstanceData instance;
    };

    std::uint32_t BatchFor(const BatchKey& key, const Mesh& mesh);
    void PruneStaleBatches();

    std::vector<DrawBatch> batches;
    std::unordered_map<BatchKey, std::uint32_t, KeyHash> lookup;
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
    std::uint64_t frame = 0;
    size_t added = 0, culled = 0, triangles = 0; // in view
};

} // namespace sf
