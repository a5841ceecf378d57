/*
 * Turns a list of 3D text labels into one vertex array of glyph quads and draws it with a single
 * indexed call. Each draw sorts the labels, lays out their text, builds the corners on the CPU,
 * brings the atlas texture up to date and then fills the vertex buffer. The order matters: layout
 * can change the atlas, so both the UVs and the texture upload must come after it. Initialization
 * has to succeed before anything is drawn.
 */
#include "engine/render/gl/LabelPass.h"

#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

std::uint8_t Byte(float v) {
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void PutColor(std::uint8_t (&out)[4], const Color& c) {
    out[0] = Byte(c.r);
    out[1] = Byte(c.g);
    out[2] = Byte(c.b);
    out[3] = Byte(c.a);
}

// Locations here must match the inputs of the label shader. The two colours are normalised, so
// byte 255 reads as 1.0.
constexpr VertexAttribute kVertexAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(LabelPass::Vertex, position)},
    {1, 2, GL_FLOAT, false, offsetof(LabelPass::Vertex, uv)},
    {2, 4, GL_UNSIGNED_BYTE, true, offsetof(LabelPass::Vertex, color)},
    {3, 4, GL_UNSIGNED_BYTE, true, offsetof(LabelPass::Vertex, outlineColor)},
    {4, 1, GL_FLOAT, false, offsetof(LabelPass::Vertex, outline)},
};
constexpr VertexLayout kVertexLayout(kVertexAttributes, sizeof(LabelPass::Vertex));

} // namespace

LabelPass::LabelPass() {
    vertices.reserve(4 * 512);
}

LabelPass::~LabelPass() {
    // GL ignores the name 0, so this also works when Initialize failed before creating the
    // texture.
    glDeleteTextures(1, &atlasTexture);
}

bool LabelPass::Initialize() {
    if (!program.Build("labels", shaders::kLabelVertex, shaders::kLabelFragment)) return false;
    viewProjection = program.Uniform("uViewProjection");
    cameraPosition = program.Uniform("uCameraPosition");
    atlasSampler = program.Uniform("uAtlas");
    edge = program.Uniform("uEdge");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
    vertexArray.Create();
    vertexBuffer = vertexArray.AddVertexBuffer(kVertexLayout);
    vertexArray.AddIndexBuffer();
    VertexArray::Unbind();
    glGenTextures(1, &atlasTexture);
    return true;
}

void LabelPass::UploadAtlas(const GlyphAtlas& atlas) {
    // The stored size starts at 0 x 0, so the first atlas with a real size gets past this test and
    // takes the allocating branch below.
    if (atlas.Version() == atlasVersion && atlas.Width() == atlasWidth && atlas.Height() == atlasHeight)
        return;
    // The whole atlas each time it changed: glyphs are added at load and rarely later, and the
    // dirty rectangle belongs to whoever else uploads the same atlas.
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is allocated only when the size changes; a new version at the same size overwrites
    // the texels in place and keeps the sampling parameters.
    if (atlas.Width() != atlasWidth || atlas.Height() != atlasHeight) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Texels());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Width(), atlas.Height(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Texels());
    }
    atlasVersion = atlas.Version();
    atlasWidth = atlas.Width();
    atlasHeight = atlas.Height();
}

void LabelPass::EnsureQuadIndices(size_t quads) {
    if (quads <= quadCapacity) return;
    // Grows at least twofold so that a slowly rising count does not rebuild the indices each
    // frame: from 0, 300 quads give 300, and 301 then give 600.
    quadCapacity = std::max(quads, std::max<size_t>(quadCapacity * 2, 256));
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity * 6);
    // Two triangles per quad sharing the diagonal 0-2; quad 1 yields 4, 5, 6, 4, 6, 7.
    // BuildVertices must therefore emit exactly four corners per quad, in order around its edge.
    for (std::uint32_t q = 0; q < quadCapacity; ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(4 * q + i);
    // The element buffer binding is part of the vertex array's state, so the array must be bound
    // or the data would go to another buffer.
    vertexArray.Bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void LabelPass::BuildVertices(std::vector<TextLabel3D*>& labels, Font& font, const Quat& cameraRotation) {
    vertices.clear();
    const float valuePerEm = font.Sdf().valuePerEm;
    // Layouts first: new glyphs may grow the atlas, which changes every normalised UV.
    for (TextLabel3D* label : labels)
        label->textLayout().Update(font);
    // Read only after every layout is updated, so all labels divide by the same final atlas size.
    const GlyphAtlas& atlas = font.Atlas();
    const Vec2 atlasSize(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
    for (TextLabel3D* label : labels) {
        const TextLayout& layout = label->textLayout();
        const Mat4 toWorld = label->LabelToWorld(cameraRotation);
        Vertex v{};
        PutColor(v.outlineColor, label->outlineColor);
        // A negative width counts as no outline. The factor turns the width into distance-field
        // units: 0.1 at 2 units per em gives 0.2.
        v.outline = std::max(label->outlineWidth, 0.0f) * valuePerEm;
        for (const TextCharacter& ch : layout.Characters()) {
            if (ch.IsSprite()) continue;
            Vec2 corners[4];
            ch.AnimatedCorners(corners);
            const Vec2 tl = ch.texelTopLeft / atlasSize, br = ch.texelBottomRight / atlasSize;
            // Corners run bottom left, bottom right, top right, top left, and AnimatedCorners must
            // fill its array in the same order or glyphs come out flipped. A texel at x = 64 in a
            // 256-wide atlas has u = 0.25.
            const Vec2 uvs[4] = {{tl.x, br.y}, {br.x, br.y}, {br.x, tl.y}, {tl.x, tl.y}};
            PutColor(v.color, ch.color);
            for (int k = 0; k < 4; ++k) {
                v.position = Vec3(toWorld * Vec4(corners[k], 0.0f, 1.0f));
                v.uv = uvs[k];
                vertices.push_back(v);
            }
        }
    }
}

void LabelPass::Draw(std::vector<TextLabel3D*>& labels, Font& font, const FrameView& view,
                     const Quat& cameraRotation, FrameStats& stats) {
    if (labels.empty() || !program.IsValid()) return;
    // Blending needs the far labels first. Squared distances sort the same as real ones and save
    // the roots; the order is per label, not per character.
    std::sort(labels.begin(), labels.end(), [&view](const TextLabel3D* a, const TextLabel3D* b) {
        const Vec3 da = a->transform().position() - view.cameraPosition;
        const Vec3 db = b->transform().position() - view.cameraPosition;
        return glm::dot(da, da) > glm::dot(db, db);
    });
    BuildVertices(labels, font, cameraRotation);
    // Labels without text, or with sprites only, produce no quads.
    if (vertices.empty()) return;
    UploadAtlas(font.Atlas());
    const size_t quads = vertices.size() / 4;
    EnsureQuadIndices(quads);
    vertexArray.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const size_t bytes = vertices.size() * sizeof(Vertex);
    if (bytes > vertexCapacity) vertexCapacity = std::max(bytes, vertexCapacity * 2);
    // Fresh storage each frame lets the driver leave the old block to draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    program.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(cameraPosition, 1, &view.cameraPosition[0]);
    glUniform1i(atlasSampler, 0);
    glUniform1f(edge, font.Sdf().edge);
    glUniform3fv(fogColor, 1, &view.fogColor[0]);
    glUniform3fv(fog, 1, &view.fog[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glEnable(GL_BLEND);
    // Colour uses straight alpha, while the target's alpha accumulates coverage: 0.5 drawn over
    // 0.5 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without this, the see-through parts of a glyph quad would write depth and hide what is drawn
    // behind them later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    VertexArray::Unbind();
    // Must be restored, since the mask also blocks depth clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.triangles += 2 * quads;
    stats.labelCharacters += quads;
}

} // namespace sf
