#pragma once
// Draws every particle of the frame as camera-facing quads: systems far to near, neighbours with
// the same blend mode and texture in one instanced call. Internal.

#include "engine/core/Color.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Material.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/VertexArray.h"

#include <GLES3/gl3.h>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace sf {

class GpuTextureCache;
class ParticleSystem;

class ParticlePass {
public:
    explicit ParticlePass(GpuTextureCache& textureCache);
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    [[nodiscard]] bool Initialize();
    // Sorts `systems` in place (far first) and draws them.
    void Draw(std::vector<ParticleSystem*>& systems, const FrameView& view, std::uint64_t frame,
              FrameStats& stats);

    // One particle, as the particle shader reads it.
    struct Instance {
        Vec4 centerSize; // world position, size
        Color color;
    };

private:
    struct Group {
        BlendMode blend;
        const Image* texture;
        std::uint32_t first, count;
    };
    struct Program {
        GlProgram program;
        bool failed = false;
        std::uint64_t viewSerial = 0;
        GLint viewProjection = -1, right = -1, up = -1, cameraPosition = -1, texture = -1, singleChannel = -1;
        GLint fogColor = -1, fog = -1;
    };

    Program* Use(bool textured, bool additive, const FrameView& view);
    void Collect(std::vector<ParticleSystem*>& systems, const FrameView& view);

    GpuTextureCache& textures;
    std::array<std::unique_ptr<Program>, 4> programs;
    VertexArray vertexArray;
    GLuint instanceBuffer = 0; // the vertex array's
    size_t instanceCapacity = 0; // bytes
    std::vector<Instance> instances;
    std::vector<Group> groups;
};

} // namespace sf
