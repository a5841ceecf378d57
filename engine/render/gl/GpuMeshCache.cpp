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

std::vector<PackedVertex>& Scratch() {
    static std::vector<PackedVertex> scratch;
    return scratch;
}

} // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, gpu] : meshes)
        Release(gpu);
}

void GpuMeshCache::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

const GpuMesh& GpuMeshCache::Acquire(const Mesh& mesh, std::uint64_t frame) {
    GpuMesh& gpu = meshes[mesh.id()];
    if (gpu.version != mesh.version()) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return gpu;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        glBindVertexArray(gpu.vertexArray);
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
    glBindVertexArray(0);
    gpu.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    gpu.version = mesh.version();
}

void GpuMeshCache::EvictUnused(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            Release(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::BindInstances(GLuint buffer, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(byteOffset + column * sizeof(Vec4)));
    glVertexAttribPointer(kFirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, color)));
}

} // namespace sf
