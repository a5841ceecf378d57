#pragma once
// Meshes on the GPU, by mesh id: uploaded on first use and again when the mesh's version rose.
// Each mesh has a vertex array whose attributes 3..7 are per-instance (model matrix columns and
// colour); the draw points them into the frame's instance buffer.

#include "engine/render/Mesh.h"
#include "engine/render/gl/VertexArray.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <unordered_map>

namespace sf {

struct GpuMesh {
    VertexArray vertexArray;
    GLuint vertexBuffer = 0; // the vertex array's
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
};

class GpuMeshCache {
public:
    static constexpr GLuint kFirstInstanceAttribute = 3;

    GpuMeshCache() { meshes.reserve(64); }
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Acquire(const Mesh& mesh, std::uint64_t frame);
    // Frees meshes unused for `frames` frames (their Mesh is most likely gone).
    void EvictUnused(std::uint64_t frame, std::uint64_t frames);
    // Points the instance attributes of the bound vertex array at `byteOffset` of `buffer`.
    static void BindInstances(GLuint buffer, size_t byteOffset);

private:
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
};

} // namespace sf
