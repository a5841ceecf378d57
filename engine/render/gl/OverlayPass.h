#pragma once
// Draws a DrawList2D over the finished 3D picture at window resolution. Neighbouring commands
// with the same state and adjoining indices are merged into one call. Internal.

#include "engine/core/DrawList2D.h"
#include "engine/render/FrameStats.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/VertexArray.h"

#include <GLES3/gl3.h>
#include <cstdint>

namespace sf {

class GpuTextureCache;

class OverlayPass {
public:
    explicit OverlayPass(GpuTextureCache& textureCache) : textures(textureCache) {}
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    [[nodiscard]] bool Initialize();
    void Draw(const DrawList2D& list, int windowWidth, int windowHeight, std::uint64_t frame,
              FrameStats& stats);

private:
    [[nodiscard]] static bool SameState(const DrawCommand2D& a, const DrawCommand2D& b);
    void Apply(const DrawCommand2D& command, std::uint64_t frame);

    GpuTextureCache& textures;
    GlProgram program;
    GLint screenSize = -1, texture = -1, mode = -1, singleChannel = -1, softness = -1, outlineWidth = -1,
          outlineColor = -1;
    VertexArray vertexArray;
    GLuint vertexBuffer = 0; // the vertex array's
    size_t vertexCapacity = 0, indexCapacity = 0; // bytes
};

} // namespace sf
