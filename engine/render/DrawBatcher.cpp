/*
 * Turns one frame's mesh instances into sorted lists of instanced draws. A frame runs Begin, then
 * one Add per instance, then End; the results hold until the next Begin. Add culls, finds the
 * batch through BatchFor, then either writes an opaque instance into its batch with Store or
 * queues a blended one for sorting. End trims the batches, builds the draw order and now and then
 * forgets stale batches. Batches are referred to by index throughout, because their vector may
 * grow during Add.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace sf {
namespace {

// A batch unused this many frames is forgotten (its mesh or texture is probably gone).
constexpr std::uint64_t kStaleFrames = 600;

// The world box around a model-space box placed by `model`.
Bounds WorldBox(const Bounds& local, const Mat4& model) {
    const Vec3 e = local.extents();
    // Each model column scaled by its extent, taken absolute and summed, gives the half size. For
    // a quarter turn about z, extents (2, 1, 1) become (1, 2, 1).
    const Vec3 half =
        glm::abs(Vec3(model[0])) * e.x + glm::abs(Vec3(model[1])) * e.y + glm::abs(Vec3(model[2])) * e.z;
    return Bounds::FromCenterExtents(Vec3(model * Vec4(local.center(), 1.0f)), half);
}

} // namespace

void InstanceRange::Include(std::uint32_t index) noexcept {
    if (empty()) {
        begin = index;
        end = index + 1;
        return;
    }
    // One contiguous range is kept, so slots 2 and 9 give [2, 10), with the unchanged ones between
    // included.
    begin = std::min(begin, index);
    end = std::max(end, index + 1);
}

void InstanceRange::Include(const InstanceRange& other) noexcept {
    // An empty range must not be merged: its begin of 0 would pull this one down to 0.
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    begin = std::min(begin, other.begin);
    end = std::max(end, other.end);
}

size_t DrawBatcher::KeyHash::operator()(const BatchKey& k) const noexcept {
    size_t h = std::hash<std::uint32_t>{}(k.meshId);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.texture));
    mix(static_cast<size_t>(k.queue));
    // Each field has its own bits, so no two combinations collide before mixing: unlit,
    // transparent, double-sided with both shadow flags is 1 + 4 + 16 + 32 + 64 = 117.
    mix(static_cast<size_t>(k.shading) | static_cast<size_t>(k.blend) << 2 |
        static_cast<size_t>(k.doubleSided) << 4 | static_cast<size_t>(k.castShadows) << 5 |
        static_cast<size_t>(k.receiveShadows) << 6 | static_cast<size_t>(k.shadowOnly) << 7);
    return h;
}

DrawBatcher::DrawBatcher() {
    batches.reserve(64);
    filled.reserve(64);
    lookup.reserve(64);
    opaque.reserve(64);
    shadowOnly.reserve(64);
    blended.reserve(256);
    blendedOrder.reserve(256);
    sortedBlended.reserve(256);
    runs.reserve(64);
}

void DrawBatcher::Begin(const Frustum* cullFrustum, const Vec3& viewPosition, const Frustum* shadowFrustum,
                        float viewReach) {
    ++frame;
    culling = cullFrustum != nullptr;
    if (culling) frustum = *cullFrustum;
    // Shadow-only batches exist only while culling; without a view frustum every instance counts
    // as in view.
    casterCulling = culling && shadowFrustum != nullptr;
    if (casterCulling) casterFrustum = *shadowFrustum;
    viewPoint = viewPosition;
    reach = viewReach;
    // Instances stay where they are: this frame's overwrite them and note what differs.
    for (DrawBatch& b : batches)
        b.changed = {};
    std::fill(filled.begin(), filled.end(), 0u);
    opaque.clear();
    shadowOnly.clear();
    blended.clear();
    runs.clear();
    added = culled = triangles = 0;
}

bool DrawBatcher::InView(const Bounds& box) const noexcept {
    if (!frustum.IntersectsBox(box)) return false;
    if (!std::isfinite(reach)) return true;
    // The box's nearest point to the view position.
    const Vec3 outside = glm::max(glm::abs(viewPoint - box.center()) - box.extents(), Vec3(0.0f));
    // Squared lengths avoid a root. A box at distance 10 along x with extent 2 has its nearest
    // point at 8: in view for a reach of 9 (64 < 81), out for a reach of 8.
    return glm::dot(outside, outside) < reach * reach;
}

std::uint32_t DrawBatcher::BatchFor(const BatchKey& key, const Mesh& mesh) {
    std::uint32_t index = 0;
    // Newest first: consecutive renderers most often repeat the last key.
    size_t known = 0;
    // The newest entry sits just before recentNext. Adding kRecentKeys first keeps the unsigned
    // subtraction from wrapping: with recentNext at 1, the search visits slots 0, 3, 2, 1, as far
    // as recentCount allows.
    while (known < recentCount && recent[(recentNext + kRecentKeys - 1 - known) % kRecentKeys].key != key)
        ++known;
    if (known < recentCount) {
        index = recent[(recentNext + kRecentKeys - 1 - known) % kRecentKeys].batch;
    } else {
        // The current batch count is the index a new key would get, so a single lookup either
        // finds the batch or claims the next place. `batches` and `filled` must grow together.
        auto [it, inserted] = lookup.try_emplace(key, static_cast<std::uint32_t>(batches.size()));
        if (inserted) {
            batches.emplace_back();
            batches.back().key = key;
            filled.push_back(0);
        }
        index = it->second;
        recent[recentNext] = {key, index};
        recentNext = (recentNext + 1) % kRecentKeys;
        // Counts 1, 2, 3 while the ring fills, reaches 4 when recentNext returns to 0, and stays
        // there.
        recentCount = std::max(recentCount, recentNext == 0 ? kRecentKeys : recentNext);
    }
    DrawBatch& b = batches[index];
    // The key holds only the mesh's id, so the pointer is refreshed on every use.
    b.mesh = &mesh;
    b.lastUsedFrame = frame;
    return index;
}

void DrawBatcher::Store(DrawBatch& batch, const InstanceData& instance) {
    // The slot count is found from the batch's position in the vector, so `batch` must be an
    // element of `batches`, not a copy.
    std::uint32_t& slot = filled[static_cast<size_t>(&batch - batches.data())];
    if (slot < batch.instances.size()) {
        InstanceData& kept = batch.instances[slot];
        // Bitwise, so anything an upload would see differently counts as changed.
        if (std::memcmp(&kept, &instance, sizeof(InstanceData)) != 0) {
            kept = instance;
            batch.changed.Include(slot);
        }
    } else {
        batch.instances.push_back(instance);
        batch.changed.Include(slot);
    }
    ++slot;
}

bool DrawBatcher::Add(const Mesh& mesh, const Mat4& model, const Material& material, bool castShadows,
                      bool receiveShadows) {
    if (mesh.indices.empty()) return false;
    BatchKey key{mesh.id(),      material.texture.get(), material.queue(), material.shading,
                 material.blend, material.doubleSided,   castShadows,      receiveShadows};
    if (culling) {
        const Bounds box = WorldBox(mesh.bounds(), model);
        if (!InView(box)) {
            ++culled;
            // A blended instance out of view is dropped even if it is set to cast shadows.
            if (!casterCulling || !castShadows || material.isBlended() || !casterFrustum.IntersectsBox(box))
                return false;
            // Being part of the key, the flag keeps these instances out of the batch that the
            // colour pass draws for the same mesh and material.
            key.shadowOnly = true;
            Store(batches[BatchFor(key, mesh)], {model, material.color});
            return false;
        }
    }
    const std::uint32_t index = BatchFor(key, mesh);
    const InstanceData instance{model, material.color};
    if (material.isBlended()) {
        // Depth is measured to the model's origin, not to its nearest surface; the square sorts
        // the same as the distance.
        const Vec3 offset = Vec3(model[3]) - viewPoint;
        blended.push_back({index, glm::dot(offset, offset), instance});
    } else {
        Store(batches[index], instance);
    }
    ++added;
    triangles += mesh.triangleCount();
    return true;
}

void DrawBatcher::End() {
    for (std::uint32_t i = 0; i < batches.size(); ++i) {
        std::vector<InstanceData>& instances = batches[i].instances;
        // Slots past this frame's count still hold the last frame's instances and must go before
        // the batch is listed.
        if (filled[i] < instances.size()) instances.resize(filled[i]); // keeps the memory
        // Blended instances are never stored in their batch, so blended batches stay empty here
        // and are skipped.
        if (!instances.empty()) (batches[i].key.shadowOnly ? shadowOnly : opaque).push_back(i);
    }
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
        // Only neighbours merge, which preserves the depth order: batches 3, 3, 5, 3 give three
        // runs with counts 2, 1, 1 and firsts 0, 2, 3.
        if (runs.empty() || runs.back().batch != item.batch)
            runs.push_back({item.batch, static_cast<std::uint32_t>(sortedBlended.size()), 0});
        sortedBlended.push_back(item.instance);
        ++runs.back().count;
    }
    // The check runs only every 600th frame, so a batch last used in frame 1 survives frame 600
    // (599 frames old) and goes in frame 1200.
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
        // Removed batches leave no valid entry in `remap`. None is read, since the lists name only
        // batches used this frame.
        remap[i] = static_cast<std::uint32_t>(kept.size());
        kept.push_back(std::move(batches[i]));
    }
    batches = std::move(kept);
    filled.assign(batches.size(), 0u);
    // The recent keys hold old indices and would lead BatchFor to the wrong batch.
    recentCount = recentNext = 0;
    ++epoch;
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
