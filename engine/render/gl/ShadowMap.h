#pragma once
// The directional light's depth map. The light's box is fitted around a sphere holding the
// camera's view out to the shadow distance, snapped to whole texels so shadows do not crawl
// while the camera moves.

#include "engine/core/Math.h"

#include <GLES3/gl3.h>

namespace sf {

struct ShadowFit {
    Mat4 lightViewProjection{1.0f}; // world to the map's clip space
    Mat4 shadowMatrix{1.0f};        // world to [0, 1] map coordinates and depth
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `cameraToWorld` without scale; `travel` the light's unit direction; casters up to
    // `casterReach` units beyond the sphere towards the light still cast.
    [[nodiscard]] static ShadowFit Fit(const Mat4& cameraToWorld, float fieldOfViewDegrees, float aspect,
                                       float nearPlane, float distance, const Vec3& travel, int mapSize,
                                       float casterReach = 60.0f);

    [[nodiscard]] bool Prepare(int size);
    void BindForDrawing() const;
    [[nodiscard]] GLuint texture() const noexcept { return depthTexture; }
    [[nodiscard]] int size() const noexcept { return mapSize; }

private:
    void Release();
    GLuint framebuffer = 0, depthTexture = 0;
    int mapSize = 0;
};

} // namespace sf
