/*
 * Draws a 2D command list over the window in list order. The whole vertex and index lists are
 * uploaded once, then neighbouring commands with equal state are joined into one call, and the
 * state of each joined group is set just before it is drawn. Textures come from the shared cache,
 * stamped with the frame so that those in use are not evicted.
 */
#include "engine/render/gl/OverlayPass.h"

#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderSources.h"

#include <algorithm>

namespace sf {
namespace {

// Locations must match the overlay shader's inputs. Colours are floats here, so they are not
// normalised.
constexpr VertexAttribute kVertexAttributes[] = {
    {0, 2, GL_FLOAT, false, offsetof(Vertex2D, position)},
    {1, 2, GL_FLOAT, false, offsetof(Vertex2D, uv)},
    {2, 4, GL_FLOAT, false, offsetof(Vertex2D, color)},
};
constexpr VertexLayout kVertexLayout(kVertexAttributes, sizeof(Vertex2D));

} // namespace

bool OverlayPass::Initialize() {
    if (!program.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment)) return false;
    screenSize = program.Uniform("uScreenSize");
    texture = program.Uniform("uTexture");
    mode = program.Uniform("uMode");
    singleChannel = program.Uniform("uSingleChannel");
    softness = program.Uniform("uSoftness");
    outlineWidth = program.Uniform("uOutlineWidth");
    outlineColor = program.Uniform("uOutlineColor");
    vertexArray.Create();
    vertexBuffer = vertexArray.AddVertexBuffer(kVertexLayout);
    vertexArray.AddIndexBuffer();
    VertexArray::Unbind();
    return true;
}

// True when b can be appended to a: equal state and indices that continue where a's end. With a at
// 0 holding 6 indices, b must start at 6; without that, the joined range would cover the wrong
// triangles.
bool OverlayPass::SameState(const DrawCommand2D& a, const DrawCommand2D& b) {
    return a.kind == b.kind && a.texture == b.texture && a.distanceField == b.distanceField &&
           a.softness == b.softness && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor &&
           a.clip == b.clip && a.firstIndex + a.indexCount == b.firstIndex;
}

void OverlayPass::Apply(const DrawCommand2D& c, std::uint64_t frame) {
    // Mode 0 is plain colour, 1 an image, 2 other textured kinds, and 3 those with a distance
    // field. It stays 0 if the cache returns no texture, so the command is drawn plain over white.
    int drawMode = 0;
    GLuint tex = 0;
    if (c.kind != DrawCommand2D::Kind::Solid && c.texture) {
        tex = textures.Acquire(*c.texture, frame);
        if (tex) drawMode = c.kind == DrawCommand2D::Kind::Image ? 1 : (c.distanceField ? 3 : 2);
    }
    glUniform1i(mode, drawMode);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.White());
    glUniform1f(singleChannel, c.texture && c.texture->channels == 1 ? 1.0f : 0.0f);
    glUniform1f(softness, c.softness);
    glUniform1f(outlineWidth, c.outlineWidth);
    glUniform4f(outlineColor, c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, c.outlineColor.a);
    // A clip width of zero or less means no clipping. A negative height becomes 0 and hides
    // everything, since glScissor rejects negative sizes and would keep the previous rectangle.
    if (c.clip.z > 0.0f) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(c.clip.z),
                  static_cast<GLsizei>(std::max(c.clip.w, 0.0f)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void OverlayPass::Draw(const DrawList2D& list, int windowWidth, int windowHeight, std::uint64_t frame,
                       FrameStats& stats) {
    if (list.commands.empty() || list.vertices.empty() || !program.IsValid()) return;
    // Bound first because the index upload below goes to the element buffer this vertex array
    // holds.
    vertexArray.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const size_t vertexBytes = list.vertices.size() * sizeof(Vertex2D);
    if (vertexBytes > vertexCapacity) vertexCapacity = std::max(vertexBytes, vertexCapacity * 2);
    // New storage each time avoids waiting for draws that still read the old one; the capacity
    // only grows, at least doubling.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
    const size_t indexBytes = list.indices.size() * sizeof(std::uint32_t);
    if (indexBytes > indexCapacity) indexCapacity = std::max(indexBytes, indexCapacity * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices.data());

    program.Use();
    glUniform2f(screenSize, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    glUniform1i(texture, 0);
    // Apply binds textures, and the cache may too, without choosing a unit, so unit 0 must stay
    // active throughout the loop.
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, windowWidth, windowHeight);
    // Depth testing and culling are not turned back on at the end; a later pass that needs them
    // must enable them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const auto& commands = list.commands;
    for (size_t i = 0; i < commands.size();) {
        // A copy, so its count can grow without touching the list. As it grows, SameState compares
        // the next command with the new end: 6 + 6 indices from 0 expect a start at 12.
        DrawCommand2D merged = commands[i];
        size_t next = i + 1;
        while (next < commands.size() && SameState(merged, commands[next]))
            merged.indexCount += commands[next++].indexCount;
        i = next;
        // A command reaching past the index list is a producer's bug: draw what exists.
        if (merged.firstIndex >= list.indices.size()) continue;
        // A start of 90 and count of 30 in a list of 100 draws 10.
        const auto count = std::min<size_t>(merged.indexCount, list.indices.size() - merged.firstIndex);
        if (count == 0) continue;
        Apply(merged, frame);
        // The last argument is an offset in bytes: first index 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(merged.firstIndex * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
    // The last command may have left clipping on, which would also cut off later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    VertexArray::Unbind();
}

} // namespace sf
