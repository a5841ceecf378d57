/*
 * Computes the light's matrices for a camera view and owns the depth texture that the casters are
 * drawn into. Fit is pure arithmetic and touches no GL state, while Prepare creates the texture
 * and has to succeed before BindForDrawing. The size given to Fit should be the one given to
 * Prepare, since the snapping counts in texels of that map.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sf {

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depthTexture);
    framebuffer = depthTexture = 0;
    mapSize = 0;
}

ShadowFit ShadowMap::Fit(const Mat4& cameraToWorld, float fieldOfViewDegrees, float aspect, float nearPlane,
                         float distance, const Vec3& travel, int size, float casterReach) {
    const float tanHalf = std::tan(0.5f * glm::radians(fieldOfViewDegrees));
    std::array<Vec3, 8> corners;
    size_t n = 0;
    // Corners of the view between the near plane and the shadow distance. The camera looks along
    // +z in its own space, so depth enters with a positive sign.
    for (float depth : {nearPlane, distance})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[n++] = Vec3(cameraToWorld *
                                    Vec4(sx * tanHalf * aspect * depth, sy * tanHalf * depth, depth, 1.0f));
    Vec3 center(0.0f);
    for (const Vec3& c : corners)
        center += c / 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    // Rounds up to a sixteenth, so 10.03 becomes 10.0625. Tiny float differences then do not
    // change the size of a texel.
    radius = std::ceil(radius * 16.0f) / 16.0f; // steadier across small camera moves

    // lookAt breaks down when up is parallel to the view direction, as with a light straight
    // overhead.
    const Vec3 up = std::abs(travel.y) > 0.99f ? Vec3s::forward : Vec3s::up;
    // With radius 10 and reach 60 the eye stands 70 units back, the sphere spans depths 60 to 80,
    // and the far plane lies at 80.
    const Vec3 eye = center - travel * (radius + casterReach);
    const Mat4 view = glm::lookAt(eye, center, up);
    Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + casterReach);

    // Snap the world origin to a texel so the map moves in whole texels.
    const Vec4 origin = projection * view * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Clip space is 2 wide, so a 2048 map has 1024 texels per clip unit. An origin at texel 10.3
    // is shifted by -0.3 / 1024.
    const float texelsPerUnit = 0.5f * static_cast<float>(size);
    const Vec2 texel = Vec2(origin) * texelsPerUnit;
    const Vec2 snap = (glm::round(texel) - texel) / texelsPerUnit;
    // Multiplied on the left, the shift acts in clip space, after the projection.
    projection = glm::translate(Mat4(1.0f), Vec3(snap, 0.0f)) * projection;

    ShadowFit fit;
    fit.lightViewProjection = projection * view;
    // Scales first and then moves, so -1 becomes 0 and 1 becomes 1 on all three axes, depth
    // included.
    const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    fit.shadowMatrix = toUnit * fit.lightViewProjection;
    return fit;
}

// Returns at once for an unchanged size. After a failure nothing is kept, so the next call tries
// again.
bool ShadowMap::Prepare(int size) {
    if (framebuffer && size == mapSize) return true;
    Release();
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed by the sampler2DShadow in the mesh shader: a lookup returns the result of comparing
    // depths, 1 where the reference is no farther than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    mapSize = size;
    return true;
}

void ShadowMap::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, mapSize, mapSize);
}

} // namespace sf
