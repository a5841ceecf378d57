#pragma once
// Draws the world-space text labels of the frame, far to near, in one call: every character is
// a quad in world space built on the CPU, sampled from the font's distance-field atlas. Internal.

#include "engine/core/Math.h"
#include "engine/render/FrameStats.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/VertexArray.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <vector>

namespace sf {

class Font;
class GlyphAtlas;
class TextLabel3D;

class LabelPass {
public:
    LabelPass();
    ~LabelPass();
    LabelPass(const LabelPass&) = delete;
    LabelPass& operator=(const LabelPass&) = delete;

    [[nodiscard]] bool Initialize();
    // Lays out labels whose text changed (with `font`), sorts `labels` in place and draws them.
    void Draw(std::vector<TextLabel3D*>& labels, Font& font, const FrameView& view,
              const Quat& cameraRotation, FrameStats& stats);

    // One corner of a glyph quad, as the label shader reads it.
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        std::uint8_t color[4];
        std::uint8_t outlineColor[4];
        float outline; // atlas value units from the edge
    };

private:

    void BuildVertices(std::vector<TextLabel3D*>& labels, Font& font, const Quat& cameraRotation);
    void UploadAtlas(const GlyphAtlas& atlas);
    void EnsureQuadIndices(size_t quads);

    GlProgram program;
    GLint viewProjection = -1, cameraPosition = -1, atlasSampler = -1, edge = -1, fogColor = -1, fog = -1;
    VertexArray vertexArray;
    GLuint vertexBuffer = 0; // the vertex array's
    size_t vertexCapacity = 0; // bytes
    size_t quadCapacity = 0;
    GLuint atlasTexture = 0;
    std::uint64_t atlasVersion = 0;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<Vertex> vertices;
};

} // namespace sf
