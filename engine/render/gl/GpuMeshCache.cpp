/*
 * Keeps GPU copies of meshes, keyed by mesh id, and refreshes them when the mesh's version
 * differs. Acquire finds or makes the entry, and on a mismatch packs the vertices into a scratch
 * list and uploads them with the indices. Before drawing, the caller binds the geometry's vertex
 * array and then calls BindInstances, as the instance attributes are enabled at creation but not
 * pointed anywhere until then.
 */
#include "engine/render/gl/GpuMeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/CompactMesh.h"
#include "engine/render/DrawBatcher.h"

#include <string>
#include <vector>

namespace sf {
namespace {

struct PackedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

constexpr VertexAttribute kVertexAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(PackedVertex, position)},
    {1, 3, GL_FLOAT, false, offsetof(PackedVertex, normal)},
    {2, 2, GL_FLOAT, false, offsetof(PackedVertex, uv)},
};
constexpr VertexLayout kVertexLayout(kVertexAttributes, sizeof(PackedVertex));

struct CompactVertex {
    Vec3 position;
    Vec3 normal;
};

// No uv: the shader reads the attribute's constant, which nothing compact uses.
constexpr VertexAttribute kCompactAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(CompactVertex, position)},
    {1, 3, GL_FLOAT, false, offsetof(CompactVertex, normal)},
};
constexpr VertexLayout kCompactLayout(kCompactAttributes, sizeof(CompactVertex));

// The model matrix by columns, then the colour; pointed into the frame's instance buffer per draw.
constexpr GLuint kInstance = GpuMeshCache::kFirstInstanceAttribute;
// A matrix attribute takes one location per column, so the model matrix fills 3 to 6 and the
// colour 7. The column offsets 0, 16, 32 and 48 rely on the matrix being at the start of
// InstanceData.
constexpr VertexAttribute kInstanceAttributes[] = {
    {kInstance + 0, 4, GL_FLOAT, false, 0 * sizeof(Vec4)},
    {kInstance + 1, 4, GL_FLOAT, false, 1 * sizeof(Vec4)},
    {kInstance + 2, 4, GL_FLOAT, false, 2 * sizeof(Vec4)},
    {kInstance + 3, 4, GL_FLOAT, false, 3 * sizeof(Vec4)},
    {kInstance + 4, 4, GL_FLOAT, false, offsetof(InstanceData, color)},
};
constexpr VertexLayout kInstanceLayout(kInstanceAttributes, sizeof(InstanceData), true);

// One list per vertex type, kept between uploads to reuse its memory. It still holds the previous
// mesh, so callers clear it first.
template <typename Vertex> std::vector<Vertex>& Scratch() {
    static std::vector<Vertex> scratch;
    return scratch;
}

// Makes the vertex array on first use, else binds it and its vertex buffer for new contents.
void Prepare(GpuGeometry& gpu, const VertexLayout& layout) {
    if (!gpu.vertexArray.created()) {
        gpu.vertexArray.Create();
        gpu.vertexBuffer = gpu.vertexArray.AddVertexBuffer(layout);
        kInstanceLayout.Enable();
        gpu.vertexArray.AddIndexBuffer();
    } else {
        gpu.vertexArray.Bind();
        // The index buffer binding belongs to the vertex array and returns with it;
        // GL_ARRAY_BUFFER does not, so it is bound separately.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
}

// Writes to whichever buffers are bound, so Prepare must come just before it. Empty lists give an
// index count of 0.
template <typename Vertex>
void Fill(GpuGeometry& gpu, const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    VertexArray::Unbind();
    gpu.indexCount = static_cast<GLsizei>(indices.size());
}

} // namespace

const GpuGeometry& GpuMeshCache::Acquire(const Mesh& mesh, MeshLayout layout, std::uint64_t frame) {
    GpuMesh& gpu = meshes[mesh.id()];
    gpu.lastUsedFrame = frame;
    GpuGeometry& geometry = layout == MeshLayout::Full ? gpu.full : gpu.compact;
    // Each layout keeps its own version, so a changed mesh is uploaded again only for the layouts
    // still being drawn.
    if (geometry.version != mesh.version()) {
        if (!mesh.IsValid())
            Log::Warning("Mesh " + std::to_string(mesh.id()) +
                         " has mismatched attributes or indices out of range; not drawn");
        if (layout == MeshLayout::Full)
            UploadFull(mesh, geometry);
        else
            UploadCompact(mesh, geometry);
        // Recorded for a malformed mesh too, so the warning comes once per version and layout, not
        // every frame.
        geometry.version = mesh.version();
    }
    return geometry;
}

// A malformed mesh uploads nothing rather than reading past its arrays.
void GpuMeshCache::UploadFull(const Mesh& mesh, GpuGeometry& gpu) {
    Prepare(gpu, kVertexLayout);
    auto& packed = Scratch<PackedVertex>();
    packed.clear();
    const bool valid = mesh.IsValid();
    if (valid)
        for (size_t i = 0; i < mesh.positions.size(); ++i)
            packed.push_back({mesh.positions[i], mesh.normals[i], mesh.uvs[i]});
    static const std::vector<std::uint32_t> none;
    Fill(gpu, packed, valid ? mesh.indices : none);
}

void GpuMeshCache::UploadCompact(const Mesh& mesh, GpuGeometry& gpu) {
    Prepare(gpu, kCompactLayout);
    // Positions, normals and indices must all come from `compact`, since its indices refer to its
    // own vertices.
    const CompactMesh compact = CompactMesh::From(mesh);
    auto& packed = Scratch<CompactVertex>();
    packed.clear();
    for (size_t i = 0; i < compact.positions.size(); ++i)
        packed.push_back({compact.positions[i], compact.normals[i]});
    Fill(gpu, packed, compact.indices);
}

void GpuMeshCache::EvictUnused(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = meshes.begin(); it != meshes.end();) {
        // With `frames` 60, a mesh last used in frame 10 survives frame 70 and goes in 71. The
        // subtraction is unsigned, so `frame` must not be lower than a recorded one.
        if (frame - it->second.lastUsedFrame > frames) {
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::BindInstances(GLuint buffer, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Attribute pointers capture the buffer bound at this moment, so the bind above must come
    // first. Moving the byte offset selects a draw's first instance, as ES 3.0 draw calls have no
    // base instance.
    kInstanceLayout.Point(byteOffset);
}

} // namespace sf
