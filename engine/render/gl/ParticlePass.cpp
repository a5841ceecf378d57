/*
 * Turns the live particles of all given systems into one instance buffer and draws them as blended
 * quads. Draw first has Collect sort the systems, flatten their particles and record runs that
 * share blend mode and texture, then uploads the result and issues one instanced call per run. Use
 * picks the shader variant for a run, building it on first need. Initialize has to run before
 * Draw, since it creates the vertex array and instance buffer that Draw binds.
 */
#include "engine/render/gl/ParticlePass.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace sf {
namespace {

// Location 0 is aCorner in the particle vertex shader; the two have to change together.
constexpr VertexAttribute kCornerAttributes[] = {{0, 2, GL_FLOAT, false, 0}};
constexpr VertexLayout kCornerLayout(kCornerAttributes, 2 * sizeof(float));
// Locations 1 and 2 feed aCenterSize and aColor, and the offsets follow the fields of Instance.
constexpr VertexAttribute kInstanceAttributes[] = {
    {1, 4, GL_FLOAT, false, offsetof(ParticlePass::Instance, centerSize)},
    {2, 4, GL_FLOAT, false, offsetof(ParticlePass::Instance, color)},
};
constexpr VertexLayout kInstanceLayout(kInstanceAttributes, sizeof(ParticlePass::Instance), true);

} // namespace

// Reserving avoids early regrowth; Collect clears both vectors without giving up their storage, so
// later frames reuse it.
ParticlePass::ParticlePass(GpuTextureCache& textureCache) : textures(textureCache) {
    instances.reserve(2048);
    groups.reserve(32);
}

// A repeated call keeps the existing geometry. The result tells only whether the plain variant,
// untextured and not additive, was built; the other three are built when a group first needs them.
bool ParticlePass::Initialize() {
    if (!vertexArray.created()) {
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}; // a strip
        vertexArray.Create();
        vertexArray.AddVertexBuffer(kCornerLayout);
        // Has to come before the next AddVertexBuffer, which binds another buffer to
        // GL_ARRAY_BUFFER.
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        instanceBuffer = vertexArray.AddVertexBuffer(kInstanceLayout);
        VertexArray::Unbind();
    }
    FrameView warmup;
    return Use(false, false, warmup) != nullptr;
}

ParticlePass::Program* ParticlePass::Use(bool textured, bool additive, const FrameView& view) {
    // Bit 0 is textured and bit 1 is additive, so a textured additive group uses slot 3.
    auto& slot = programs[(textured ? 1u : 0u) | (additive ? 2u : 0u)];
    if (!slot) {
        slot = std::make_unique<Program>();
        Program& p = *slot;
        std::string defines;
        if (textured) defines += "#define TEXTURED\n";
        if (additive) defines += "#define ADDITIVE\n";
        // The failure is remembered in the slot, so a variant that does not build is tried once
        // and not again for each group.
        p.failed =
            !p.program.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, defines);
        if (!p.failed) {
            p.viewProjection = p.program.Uniform("uViewProjection");
            p.right = p.program.Uniform("uCameraRight");
            p.up = p.program.Uniform("uCameraUp");
            p.cameraPosition = p.program.Uniform("uCameraPosition");
            p.texture = p.program.Uniform("uTexture");
            p.singleChannel = p.program.Uniform("uSingleChannel");
            p.fogColor = p.program.Uniform("uFogColor");
            p.fog = p.program.Uniform("uFog");
        }
    }
    Program& p = *slot;
    if (p.failed) return nullptr;
    p.program.Use();
    // Uniform values stay with their program, so the view is uploaded once per serial. Each
    // variant keeps its own serial because each has its own uniforms.
    if (p.viewSerial != view.serial) {
        p.viewSerial = view.serial;
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
        glUniform3fv(p.right, 1, &view.cameraRight[0]);
        glUniform3fv(p.up, 1, &view.cameraUp[0]);
        glUniform3fv(p.cameraPosition, 1, &view.cameraPosition[0]);
        glUniform1i(p.texture, 0);
        glUniform3fv(p.fogColor, 1, &view.fogColor[0]);
        glUniform3fv(p.fog, 1, &view.fog[0]);
    }
    return &p;
}

void ParticlePass::Collect(std::vector<ParticleSystem*>& systems, const FrameView& view) {
    // Empty systems also leave the caller's vector. Without this they would open groups with a
    // count of zero.
    std::erase_if(systems, [](const ParticleSystem* s) { return s->particleCount() == 0; });
    // Squared distances give the same order without a root: systems 3 and 5 units away compare as
    // 9 and 25, so the one at 5 comes first. Particles inside a system are not sorted.
    std::sort(systems.begin(), systems.end(), [&view](const ParticleSystem* a, const ParticleSystem* b) {
        const Vec3 da = a->transform().position() - view.cameraPosition;
        const Vec3 db = b->transform().position() - view.cameraPosition;
        return glm::dot(da, da) > glm::dot(db, db);
    });
    instances.clear();
    groups.clear();
    for (const ParticleSystem* system : systems) {
        // Every mode other than Additive is drawn as Transparent, so such systems can share a
        // group.
        const BlendMode blend =
            system->main.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
        const Image* texture = system->main.texture.get();
        // Only neighbours merge, because joining distant ones would break the far-to-near order.
        // Textures A, B, A with one blend mode give three groups.
        if (groups.empty() || groups.back().blend != blend || groups.back().texture != texture)
            groups.push_back({blend, texture, static_cast<std::uint32_t>(instances.size()), 0});
        for (const Particle& p : system->particles()) {
            instances.push_back({Vec4(p.position, system->SizeOf(p)), system->ColorOf(p)});
            ++groups.back().count;
        }
    }
}

void ParticlePass::Draw(std::vector<ParticleSystem*>& systems, const FrameView& view, std::uint64_t frame,
                        FrameStats& stats) {
    Collect(systems, view);
    if (instances.empty()) return;
    vertexArray.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t bytes = instances.size() * sizeof(Instance);
    // Grows at least twofold to keep changes of size rare: with room for 1000 bytes, a need of
    // 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
    // Passing null gives the buffer fresh storage, so the driver need not wait for draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    glEnable(GL_BLEND);
    // Quads must not write depth, or a nearer one drawn earlier could cut holes in those behind
    // it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const Group& g : groups) {
        // A zero name, whether from no image or from Acquire, selects the untextured variant with
        // its round spot.
        const GLuint texture = g.texture ? textures.Acquire(*g.texture, frame) : 0;
        Program* p = Use(texture != 0, g.blend == BlendMode::Additive, view);
        if (!p) continue;
        // Additive groups leave the alpha of the target as it was; the others accumulate coverage
        // in it.
        if (g.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.White());
        glUniform1f(p->singleChannel, g.texture && g.texture->channels == 1 ? 1.0f : 0.0f);
        // The draw call takes no first instance, so the attribute pointers move to the group
        // instead. This needs the instance buffer still bound to GL_ARRAY_BUFFER.
        kInstanceLayout.Point(g.first * sizeof(Instance));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.count));
        ++stats.drawCalls;
        stats.triangles += 2 * static_cast<size_t>(g.count);
        stats.particles += g.count;
    }
    VertexArray::Unbind();
    // Depth writes come back on here because the mask also governs depth clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace sf
