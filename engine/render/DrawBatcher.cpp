#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sf {
namespace {

// A batch unused this many frames is forgotten (its mesh or texture is probably gone).
constexpr std::uint64_t kStaleFrames = 600;

float MaxScale(const Mat4& m) {
    const float x = glm::dot(Vec3(m[0]), Vec3(m[0]));
    const float y = glm::dot(Vec3(m[1]), Vec3(m[1]));
    const float z = glm::dot(Vec3(m[2]), Vec3(m[2]));
    return std::sqrt(std::max({x, y, z}));
}

} // namespace

size_t DrawBatcher::KeyHash::operator()(const BatchKey& k) const noexcept {
    size_t h = std::hash<std::uint32_t>{}(k.meshId);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.texture));
    mix(static_cast<size_t>(k.queue));
    mix(static_cast<size_t>(k.shading) | static_cast<size_t>(k.blend) << 2 |
        static_cast<size_t>(k.doubleSided) << 4 | static_cast<size_t>(k.castShadows) << 5 |
        static_cast<size_t>(k.receiveShadows) << 6 | static_cast<size_t>(k.shadowOnly) << 7);
    return h;
}

DrawBatcher::DrawBatcher() {
    batches.reserve(64);
    lookup.reserve(64);
    opaque.reserve(64);
    shadowOnly.reserve(64);
    blended.reserve(256);
    blendedOrder.reserve(256);
    sortedBlended.reserve(256);
    runs.reserve(64);
}

void DrawBatcher::Begin(const Frustum* cullFrustum, const Vec3& viewPosition, const Frustum* shadowFrustum) {
    ++frame;
    culling = cullFrustum != nullptr;
    if (culling) frustum = *cullFrustum;
    casterCulling = culling && shadowFrustum != nullptr;
    if (casterCulling) casterFrustum = *shadowFrustum;
    viewPoint = viewPosition;
    for (DrawBatch& b : batches)
        b.instances.clear();
    opaque.clear();
    shadowOnly.clear();
    blended.clear();
    runs.clear();
    added = culled = triangles = 0;
}

std::uint32_t DrawBatcher::BatchFor(const BatchKey& key, const Mesh& mesh) {
    auto [it, inserted] = lookup.try_emplace(key, static_cast<std::uint32_t>(batches.size()));
    if (inserted) {
        batches.emplace_back();
        batches.back().key = key;
    }
    DrawBatch& b = batches[it->second];
    b.mesh = &mesh;
    b.lastUsedFrame = frame;
    return it->second;
}

bool DrawBatcher::Add(const Mesh& mesh, const Mat4& model, const Material& material, bool castShadows,
                      bool receiveShadows) {
    if (mesh.indices.empty()) return false;
    BatchKey key{mesh.id(),      material.texture.get(), material.queue(), material.shading,
                 material.blend, material.doubleSided,   castShadows,      receiveShadows};
    if (culling) {
        const Vec3 center = Vec3(model * Vec4(mesh.bounds().center(), 1.0f));
        const float radius = glm::length(mesh.bounds().extents()) * MaxScale(model);
        if (!frustum.IntersectsSphere(center, radius)) {
            ++culled;
            if (!casterCulling || !castShadows || material.isBlended() ||
                !casterFrustum.IntersectsSphere(center, radius))
                return false;
            key.shadowOnly = true;
            batches[BatchFor(key, mesh)].instances.push_back({model, material.color});
            return false;
        }
    }
    const std::uint32_t index = BatchFor(key, mesh);
    const InstanceData instance{model, material.color};
    if (material.isBlended()) {
        const Vec3 offset = Vec3(model[3]) - viewPoint;
        blended.push_back({index, glm::dot(offset, offset), instance});
    } else {
        batches[index].instances.push_back(instance);
    }
    ++added;
    triangles += mesh.triangleCount();
    return true;
}

void DrawBatcher::End() {
    for (std::uint32_t i = 0; i < batches.size(); ++i)
        if (!batches[i].instances.empty()) (batches[i].key.shadowOnly ? shadowOnly : opaque).push_back(i);
    std::sort(opaque.begin(), opaque.end(), [this](std::uint32_t a, std::uint32_t b) {
        const BatchKey& ka = batches[a].key;
        const BatchKey& kb = batches[b].key;
        if (ka.queue != kb.queue) return ka.queue < kb.queue;
        if (ka.shading != kb.shading) return ka.shading < kb.shading;
        if (ka.receiveShadows != kb.receiveShadows) return ka.receiveShadows < kb.receiveShadows;
        return ka.meshId < kb.meshId;
    });

    // Blended: by queue, then far to near; equal keys in a row become one run.
    blendedOrder.resize(blended.size());
    for (std::uint32_t i = 0; i < blendedOrder.size(); ++i)
        blendedOrder[i] = i;
    std::sort(blendedOrder.begin(), blendedOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
        const int qa = batches[blended[a].batch].key.queue, qb = batches[blended[b].batch].key.queue;
        if (qa != qb) return qa < qb;
        return blended[a].depth > blended[b].depth;
    });
    sortedBlended.clear();
    for (std::uint32_t i : blendedOrder) {
        const Blended& item = blended[i];
        if (runs.empty() || runs.back().batch != item.batch)
            runs.push_back({item.batch, static_cast<std::uint32_t>(sortedBlended.size()), 0});
        sortedBlended.push_back(item.instance);
        ++runs.back().count;
    }
    if (frame % kStaleFrames == 0) PruneStaleBatches();
}

void DrawBatcher::PruneStaleBatches() {
    const auto stale = [this](const DrawBatch& b) { return frame - b.lastUsedFrame >= kStaleFrames; };
    if (std::none_of(batches.begin(), batches.end(), stale)) return;
    // Runs and the opaque order index batches: rebuild them after the removal.
    std::vector<std::uint32_t> remap(batches.size());
    std::vector<DrawBatch> kept;
    kept.reserve(batches.size());
    for (std::uint32_t i = 0; i < batches.size(); ++i) {
        if (stale(batches[i])) continue;
        remap[i] = static_cast<std::uint32_t>(kept.size());
        kept.push_back(std::move(batches[i]));
    }
    batches = std::move(kept);
    lookup.clear();
    for (std::uint32_t i = 0; i < batches.size(); ++i)
        lookup.emplace(batches[i].key, i);
    for (std::uint32_t& i : opaque)
        i = remap[i];
    for (std::uint32_t& i : shadowOnly)
        i = remap[i];
    for (DrawRun& r : runs)
        r.batch = remap[r.batch];
}

} // namespace sf
