#include "engine/render/gl/GpuMeshCache.h"

#include "engine/core/Log.h"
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

// The model matrix by columns, then the colour; pointed into the frame's instance buffer per draw.
constexpr GLuint kInstance = GpuMeshCache::kFirstInstanceAttribute;
constexpr VertexAttribute kInstanceAttributes[] = {
    {kInstance + 0, 4, GL_FLOAT, false, 0 * sizeof(Vec4)},
    {kInstance + 1, 4, GL_FLOAT, false, 1 * sizeof(Vec4)},
    {kInstance + 2, 4, GL_FLOAT, false, 2 * sizeof(Vec4)},
    {kInstance + 3, 4, GL_FLOAT, false, 3 * sizeof(Vec4)},
    {kInstance + 4, 4, GL_FLOAT, false, offsetof(InstanceData, color)},
};
constexpr VertexLayout kInstanceLayout(kInstanceAttributes, sizeof(InstanceData), true);

std::vector<PackedVertex>& Scratch() {
    static std::vector<PackedVertex> scratch;
    return scratch;
}

} // namespace

const GpuMesh& GpuMeshCache::Acquire(const Mesh& mesh, std::uint64_t frame) {
    GpuMesh& gpu = meshes[mesh.id()];
    if (gpu.version != mesh.version()) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return gpu;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vertexArray.created()) {
        gpu.vertexArray.Create();
        gpu.vertexBuffer = gpu.vertexArray.AddVertexBuffer(kVertexLayout);
        kInstanceLayout.Enable();
        gpu.vertexArray.AddIndexBuffer();
    } else {
        gpu.vertexArray.Bind();
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    // A malformed mesh uploads nothing rather than reading past its arrays.
    const bool valid = mesh.IsValid();
    if (!valid)
        Log::Warning("Mesh " + std::to_string(mesh.id()) +
                     " has mismatched attributes or indices out of range; not drawn");
    std::vector<PackedVertex>& packed = Scratch();
    packed.clear();
    if (valid)
        for (size_t i = 0; i < mesh.positions.size(); ++i)
            packed.push_back({mesh.positions[i], mesh.normals[i], mesh.uvs[i]});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 valid ? static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)) : 0,
                 valid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    VertexArray::Unbind();
    gpu.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    gpu.version = mesh.version();
}

void GpuMeshCache::EvictUnused(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::BindInstances(GLuint buffer, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    kInstanceLayout.Point(byteOffset);
}

} // namespace sf
