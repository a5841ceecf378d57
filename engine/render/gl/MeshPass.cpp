/*
 * Draws batched mesh instances out of a ring of GL buffers, choosing a shader variant for each
 * batch. An upload gives every batch a byte region, merges the recent change ranges and writes
 * them to the next buffer; the shadow, opaque and blended draws then read that buffer at the same
 * offsets. So the upload must precede the draws, with the same batcher unchanged in between.
 * Programs are built on demand and remember which view their uniforms were last set for, which
 * lets many batches share one setup.
 */
#include "engine/render/gl/MeshPass.h"

#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderSources.h"

#include <string>

namespace sf {
namespace {

constexpr GLint kTextureUnit = 0;
constexpr GLint kShadowUnit = 1;

} // namespace

MeshPass::MeshPass(GpuMeshCache& meshCache, GpuTextureCache& textureCache)
    : meshes(meshCache), textures(textureCache) {}

MeshPass::~MeshPass() {
    for (InstanceBuffer& b : ring)
        if (b.name) glDeleteBuffers(1, &b.name);
}

bool MeshPass::Initialize() {
    // Names that exist are kept, so a second call does not leak buffers.
    for (InstanceBuffer& b : ring)
        if (!b.name) glGenBuffers(1, &b.name);
    FrameView warmup;
    // The variants every scene uses, so the first frame does not stall on them.
    for (unsigned v : {unsigned{kLit}, kLit | kFlatFaces, unsigned{kDepthOnly}, 0u})
        Use(v, warmup);
    // Only the plain lit program decides the result; a batch whose variant failed to build is
    // skipped when drawing.
    return programs[kLit] && !programs[kLit]->failed;
}

void MeshPass::PrepareShadowed(bool soft) {
    // Soft shadows add to the shadow bit rather than replace it, matching the bits VariantOf
    // produces; a different combination would compile a program no batch asks for.
    const unsigned variant = soft ? kLit | kShadows | kSoftShadows : kLit | kShadows;
    const FrameView warmup;
    for (unsigned v : {variant, variant | kFlatFaces})
        if (!programs[v]) (void)Use(v, warmup);
}

// Makes the variant's program current and returns it, or null if it did not build. The slot is
// filled before the build, so a failed variant is remembered and not compiled again for every
// batch.
MeshPass::Program* MeshPass::Use(unsigned variant, const FrameView& view) {
    auto& slot = programs[variant];
    if (!slot) {
        slot = std::make_unique<Program>();
        std::string defines;
        if (variant & kLit) defines += "#define LIT\n";
        if (variant & kTextured) defines += "#define TEXTURED\n";
        if (variant & kShadows) defines += "#define SHADOWS\n";
        if (variant & kSoftShadows) defines += "#define SOFT_SHADOWS\n";
        if (variant & kAdditive) defines += "#define ADDITIVE\n";
        if (variant & kDepthOnly) defines += "#define DEPTH_ONLY\n";
        if (variant & kDoubleSided) defines += "#define DOUBLE_SIDED\n";
        if (variant & kFlatFaces) defines += "#define FLAT_FACES\n";
        Program& p = *slot;
        p.failed = !p.program.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, defines);
        // GL ignores writes to location -1, so the shared uniform code below needs no test per
        // variant.
        if (!p.failed) {
            p.viewProjection = p.program.Uniform("uViewProjection");
            p.cameraPosition = p.program.Uniform("uCameraPosition");
            p.lightDirection = p.program.Uniform("uLightDirection");
            p.lightColor = p.program.Uniform("uLightColor");
            p.ambient = p.program.Uniform("uAmbient");
            p.fogColor = p.program.Uniform("uFogColor");
            p.fog = p.program.Uniform("uFog");
            p.texture = p.program.Uniform("uTexture");
            p.singleChannel = p.program.Uniform("uSingleChannel");
            p.shadowMatrix = p.program.Uniform("uShadowMatrix");
            p.shadowMap = p.program.Uniform("uShadowMap");
            p.shadowStrength = p.program.Uniform("uShadowStrength");
            p.shadowTexel = p.program.Uniform("uShadowTexel");
            p.opaque = p.program.Uniform("uOpaque");
        }
    }
    Program& p = *slot;
    if (p.failed) return nullptr;
    // Must come before the uniforms, which go to whichever program is current.
    p.program.Use();
    // Uniform values stay with their program, so one setup per view is enough. Two views with
    // different contents must have different serials, or the second would draw with the first
    // one's matrices and lights.
    if (p.viewSerial != view.serial) {
        p.viewSerial = view.serial;
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
        glUniform3fv(p.cameraPosition, 1, &view.cameraPosition[0]);
        glUniform3fv(p.lightDirection, 1, &view.lightTowards[0]);
        glUniform3fv(p.lightColor, 1, &view.lightColor[0]);
        glUniform3fv(p.ambient, 1, &view.ambient[0]);
        glUniform3fv(p.fogColor, 1, &view.fogColor[0]);
        glUniform3fv(p.fog, 1, &view.fog[0]);
        glUniform1i(p.texture, kTextureUnit);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &view.shadowMatrix[0][0]);
        glUniform1i(p.shadowMap, kShadowUnit);
        glUniform1f(p.shadowStrength, view.shadowStrength);
        glUniform2f(p.shadowTexel, view.shadowTexel, view.shadowTexel);
    }
    return &p;
}

// Maps a batch to its shader bits. A lit, textured batch receiving soft shadows gives 1 + 2 + 4 +
// 8 = 15; an unlit one never gets shadow or face bits, which keeps the number of compiled programs
// down.
unsigned MeshPass::VariantOf(const DrawBatch& batch, const FrameView& view) {
    const BatchKey& key = batch.key;
    unsigned v = 0;
    if (key.shading == Shading::Lit) v |= kLit;
    if (key.texture) v |= kTextured;
    if (key.shading == Shading::Lit && key.receiveShadows && view.shadows)
        v |= view.softShadows ? kShadows | kSoftShadows : kShadows;
    if (key.blend == BlendMode::Additive) v |= kAdditive;
    if (key.shading == Shading::Lit) {
        // A face's back has its own light, known only per fragment.
        if (key.doubleSided)
            v |= kDoubleSided;
        else if (batch.mesh && batch.mesh->hasFlatFaces())
            v |= kFlatFaces;
    }
    return v;
}

// Lays the batches end to end by capacity and returns whether anything moved. Capacities of 4 and
// 8 give offsets of 0 and 4 instances, with the blended data starting at 12. A vector that
// reallocates shifts all batches after it, and thus forces full writes.
bool MeshPass::PlaceRegions(const DrawBatcher& batcher) {
    // Another batcher (icons), or batch indices that changed meaning: every region is new.
    bool moved = lastBatcher != &batcher || batcherEpoch != batcher.indexEpoch();
    lastBatcher = &batcher;
    batcherEpoch = batcher.indexEpoch();
    if (moved) regions.clear();
    regions.resize(batcher.batchCount());
    // Old history may stay after a move: each buffer is first rewritten whole, and by the time one
    // comes round again, kRing new entries have replaced the old.
    changeHistory.resize(batcher.batchCount());
    size_t bytes = 0;
    for (std::uint32_t i = 0; i < regions.size(); ++i) {
        const size_t capacity = batcher.batch(i).instances.capacity();
        if (regions[i].offset != bytes || regions[i].capacity != capacity) moved = true;
        regions[i] = {bytes, capacity};
        bytes += capacity * sizeof(InstanceData);
    }
    regionBytes = bytes;
    return moved;
}

void MeshPass::Upload(const DrawBatcher& batcher) {
    // A new layout number makes every buffer in the ring out of date, not just this one; each is
    // rewritten whole at its next turn.
    if (PlaceRegions(batcher)) ++layout;
    const size_t slot = current;
    // Advanced before drawing, so Draw has to step back by one to find the buffer written here.
    current = (current + 1) % kRing;
    // Recorded before Write, which needs this upload's changes too. The entry replaced is the one
    // from this buffer's previous turn, already in it: slot 0, written at uploads 0 and 3, needs
    // the changes of 1, 2 and 3.
    for (std::uint32_t i = 0; i < regions.size(); ++i)
        changeHistory[i][slot] = batcher.batch(i).changed;

    InstanceBuffer& buffer = ring[slot];
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    blendedOffset = regionBytes;
    const size_t bytes = regionBytes + batcher.blendedInstances().size_bytes();
    bool whole = buffer.layout != layout;
    // Reallocating drops the old contents, so a partial write would leave the rest undefined.
    // Doubling keeps this rare.
    if (bytes > buffer.capacity) {
        buffer.capacity = std::max(bytes, buffer.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, GL_DYNAMIC_DRAW);
        whole = true;
    }
    buffer.layout = layout;
    Write(batcher, whole);
}

// This buffer was last written kRing frames ago: what changed in any frame since must be rewritten.
void MeshPass::Write(const DrawBatcher& batcher, bool whole) {
    // Batches that only cast shadows are drawn from the same buffer, so they need writing as well.
    for (auto order : {batcher.opaqueOrder(), batcher.shadowOnlyOrder()})
        for (std::uint32_t index : order) {
            const auto& instances = batcher.batch(index).instances;
            InstanceRange range{0, static_cast<std::uint32_t>(instances.size())};
            if (!whole) {
                range = {};
                for (const InstanceRange& r : changeHistory[index])
                    range.Include(r);
                // An older range may reach past a batch that has since shrunk: an end of 10 with 6
                // instances left becomes 6, keeping the read inside the vector.
                range.end = std::min(range.end, static_cast<std::uint32_t>(instances.size()));
            }
            if (range.empty()) continue;
            glBufferSubData(GL_ARRAY_BUFFER,
                            static_cast<GLintptr>(regions[index].offset + range.begin * sizeof(InstanceData)),
                            static_cast<GLsizeiptr>((range.end - range.begin) * sizeof(InstanceData)),
                            instances.data() + range.begin);
        }
    // Written in full at each upload, with no change tracking.
    const auto blended = batcher.blendedInstances();
    if (!blended.empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(blendedOffset),
                        static_cast<GLsizeiptr>(blended.size_bytes()), blended.data());
}

// The compact layout keeps every corner's normal of a smooth mesh, but a flat one's only at each
// triangle's last corner: enough for the variants that light faces flat or not at all.
MeshLayout MeshPass::LayoutFor(const Mesh& mesh, unsigned variant) {
    // Decides the vertex layout from mesh and variant together. A double-sided lit mesh with flat
    // faces lacks the flat bit, so it gets the full layout; depth-only drawing manages with the
    // compact one.
    if (variant & kTextured) return MeshLayout::Full;
    const bool interpolatesNormals = (variant & kLit) && !(variant & kFlatFaces);
    return interpolatesNormals && mesh.hasFlatFaces() ? MeshLayout::Full : MeshLayout::Compact;
}

void MeshPass::Draw(const DrawBatch& batch, unsigned variant, size_t byteOffset, std::uint32_t count,
                    std::uint64_t frame, FrameStats& stats) {
    if (!batch.mesh || count == 0) return;
    const GpuGeometry& gpu = meshes.Acquire(*batch.mesh, LayoutFor(*batch.mesh, variant), frame);
    if (gpu.indexCount == 0) return;
    gpu.vertexArray.Bind();
    // Upload has already moved current on: at 0, the buffer is (0 + 3 - 1) % 3 = 2. Adding kRing
    // first keeps the unsigned value from wrapping. The byte offset picks the first instance,
    // because GLES 3.0 has no base-instance draw.
    GpuMeshCache::BindInstances(ring[(current + kRing - 1) % kRing].name, byteOffset);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<size_t>(gpu.indexCount / 3) * count;
}

void MeshPass::DrawShadowCasters(const DrawBatcher& batcher, const Mat4& lightViewProjection,
                                 std::uint64_t frame, FrameStats& stats) {
    FrameView lightView;
    // Counting down from the maximum also gives each frame its own serial, so the light matrix is
    // set again every frame.
    lightView.serial = ~std::uint64_t{0} - frame; // never equal to a camera view's serial
    lightView.viewProjection = lightViewProjection;
    if (!Use(kDepthOnly, lightView)) return;
    for (auto order : {batcher.opaqueOrder(), batcher.shadowOnlyOrder()})
        for (std::uint32_t index : order) {
            const DrawBatch& b = batcher.batch(index);
            if (!b.key.castShadows) continue;
            // Draw may return without drawing, so the difference is counted rather than a fixed
            // one.
            const int before = stats.drawCalls;
            Draw(b, kDepthOnly, regions[index].offset, static_cast<std::uint32_t>(b.instances.size()), frame,
                 stats);
            stats.shadowDrawCalls += stats.drawCalls - before;
        }
}

void MeshPass::DrawOpaque(const DrawBatcher& batcher, const FrameView& view, std::uint64_t frame,
                          FrameStats& stats) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? view.shadowTexture : 0);
    for (std::uint32_t index : batcher.opaqueOrder()) {
        const DrawBatch& b = batcher.batch(index);
        const unsigned variant = VariantOf(b, view);
        Program* p = Use(variant, view);
        if (!p) continue;
        if (b.key.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // Must precede Acquire, which binds the texture when it uploads: with the shadow unit
        // still active, that would replace the shadow map.
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        const GLuint texture = b.key.texture ? textures.Acquire(*b.key.texture, frame) : 0;
        // An image that Acquire rejects is drawn with the white texture, just like a batch without
        // one.
        glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.White());
        // Set for every batch, outside the per-view setup, because batches with different textures
        // share a program.
        glUniform1f(p->singleChannel, b.key.texture && b.key.texture->channels == 1 ? 1.0f : 0.0f);
        // DrawBlended uses the same programs with 0 here, so neither pass can rely on the value
        // left behind.
        glUniform1f(p->opaque, 1.0f);
        Draw(b, variant, regions[index].offset, static_cast<std::uint32_t>(b.instances.size()), frame, stats);
    }
}

// Draws the runs in the batcher's order, which blending depends on; sorting them by variant to
// save state changes would alter the picture.
void MeshPass::DrawBlended(const DrawBatcher& batcher, const FrameView& view, std::uint64_t frame,
                           FrameStats& stats) {
    if (batcher.blendedRuns().empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? view.shadowTexture : 0);
    for (const DrawRun& run : batcher.blendedRuns()) {
        const DrawBatch& b = batcher.batch(run.batch);
        const unsigned variant = VariantOf(b, view);
        Program* p = Use(variant, view);
        if (!p) continue;
        // Additive colour is scaled by its alpha and added, with the target's alpha left alone;
        // normal blending accumulates coverage in the alpha instead.
        if (b.key.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (b.key.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        const GLuint texture = b.key.texture ? textures.Acquire(*b.key.texture, frame) : 0;
        glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.White());
        glUniform1f(p->singleChannel, b.key.texture && b.key.texture->channels == 1 ? 1.0f : 0.0f);
        glUniform1f(p->opaque, 0.0f);
        // Runs index the shared blended list, not the batch's own region: a run with first = 10
        // starts ten instances after blendedOffset.
        Draw(b, variant, blendedOffset + run.first * sizeof(InstanceData), run.count, frame, stats);
    }
    // Depth writes come back on for the passes that follow and for depth clears, which the mask
    // would also block.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace sf
