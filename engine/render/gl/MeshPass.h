#pragma once
// Draws the batches of a DrawBatcher: one instanced call per opaque batch and per blended run,
// and the depth-only shadow casters. Program variants (lit, textured, shadowed, additive...) are
// compiled on first use. Internal.

#include "engine/render/DrawBatcher.h"
#include "engine/render/FrameStats.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMeshCache.h"

#include <GLES3/gl3.h>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace sf {

class GpuTextureCache;

class MeshPass {
public:
    MeshPass(GpuMeshCache& meshCache, GpuTextureCache& textureCache);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Compiles the common variants; false when even the basic program fails.
    [[nodiscard]] bool Initialize();
    // Compiles the lit, shadowed variant (soft or not) unless it is there.
    void PrepareShadowed(bool soft);
    // Brings the next instance buffer of the ring up to date with the batcher: only the ranges
    // that changed since that buffer was last written, unless the layout moved.
    void Upload(const DrawBatcher& batcher);
    void DrawShadowCasters(const DrawBatcher& batcher, const Mat4& lightViewProjection, std::uint64_t frame,
                           FrameStats& stats);
    void DrawOpaque(const DrawBatcher& batcher, const FrameView& view, std::uint64_t frame,
                    FrameStats& stats);
    void DrawBlended(const DrawBatcher& batcher, const FrameView& view, std::uint64_t frame,
                     FrameStats& stats);

private:
    enum Variant : unsigned {
        kLit = 1u << 0,
        kTextured = 1u << 1,
        kShadows = 1u << 2,
        kSoftShadows = 1u << 3,
        kAdditive = 1u << 4,
        kDepthOnly = 1u << 5,
        kDoubleSided = 1u << 6,
        kFlatFaces = 1u << 7,
        kVariantCount = 1u << 8,
    };
    struct Program {
        GlProgram program;
        bool failed = false;
        std::uint64_t viewSerial = 0;
        GLint viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1, ambient = -1;
        GLint fogColor = -1, fog = -1, texture = -1, singleChannel = -1, shadowMatrix = -1, shadowMap = -1;
        GLint shadowStrength = -1, shadowTexel = -1, opaque = -1;
    };

    Program* Use(unsigned variant, const FrameView& view);
    [[nodiscard]] static unsigned VariantOf(const DrawBatch& batch, const FrameView& view);
    [[nodiscard]] static MeshLayout LayoutFor(const Mesh& mesh, unsigned variant);
    void Draw(const DrawBatch& batch, unsigned variant, size_t byteOffset, std::uint32_t count,
              std::uint64_t frame, FrameStats& stats);

    // Instance buffers in turn, so a frame never writes one the GPU may still read from; each
    // remembers the layout it was written with.
    static constexpr size_t kRing = 3;
    struct InstanceBuffer {
        GLuint name = 0;
        size_t capacity = 0; // bytes
        std::uint64_t layout = 0;
    };
    // Where each batch lives in the buffers: room for its instances' capacity, so a batch may
    // change its count without moving the others.
    struct Region {
        size_t offset = 0;   // bytes
        size_t capacity = 0; // instances
    };

    bool PlaceRegions(const DrawBatcher& batcher);
    void Write(const DrawBatcher& batcher, bool whole);

    GpuMeshCache& meshes;
    GpuTextureCache& textures;
    std::array<std::unique_ptr<Program>, kVariantCount> programs;
    std::array<InstanceBuffer, kRing> ring{};
    size_t current = 0; // the ring's buffer of this frame
    std::vector<Region> regions; // by batch index
    // By batch index: the instances changed in each of the last kRing frames.
    std::vector<std::array<InstanceRange, kRing>> changeHistory;
    std::uint64_t layout = 0; // rises when a region moves
    std::uint64_t batcherEpoch = 0;
    const DrawBatcher* lastBatcher = nullptr;
    size_t regionBytes = 0;
    size_t blendedOffset = 0;
};

} // namespace sf
