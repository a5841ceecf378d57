#pragma once
// Meshes on the GPU, by mesh id: uploaded on first use and again when the mesh's version rose.
// A mesh has up to two layouts, each made when first drawn: the full one, and the compact one
// (CompactMesh) for draws that read no uv. Each layout's vertex array has attributes 3..7
// per-instance (model matrix columns and colour); the draw points them into the frame's
// instance buffer.

#include "engine/render/Mesh.h"
#include "engine/render/gl/VertexArray.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <unordered_map>

namespace sf {

enum class MeshLayout { Full, Compact };

struct GpuGeometry {
    VertexArray vertexArray;
    GLuint vertexBuffer = 0; // the vertex array's
    GLsizei indexCount = 0;
    std::uint64_t version = 0; // of the mesh it was made from
};

struct GpuMesh {
    GpuGeometry full;
    GpuGeometry compact;
    std::uint64_t lastUsedFrame = 0;
};

class GpuMeshCache {
public:
    static constexpr GLuint kFirstInstanceAttribute = 3;

    GpuMeshCache() { meshes.reserve(64); }
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuGeometry& Acquire(const Mesh& mesh, MeshLayout layout, std::uint64_t frame);
    // Frees meshes unused for `frames` frames (their Mesh is most likely gone).
    void EvictUnused(std::uint64_t frame, std::uint64_t frames);
    // Points the instance attributes of the bound vertex array at `byteOffset` of `buffer`.
    static void BindInstances(GLuint buffer, size_t byteOffset);

private:
    static void UploadFull(const Mesh& mesh, GpuGeometry& gpu);
    static void UploadCompact(const Mesh& mesh, GpuGeometry& gpu);
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
};

} // namespace sf
