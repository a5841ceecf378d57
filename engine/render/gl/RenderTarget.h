#pragma once
// An offscreen colour + depth framebuffer, optionally multisampled, with a single-sampled
// resolve target. The scene is drawn here when it is scaled or antialiased, then copied
// (resolved, stretched) to the window.

#include <GLES3/gl3.h>

namespace sf {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changed. False when the driver
    // refuses the framebuffer (logged once).
    [[nodiscard]] bool Prepare(int width, int height, int samples);
    void BindForDrawing() const;
    // Resolves into the single-sampled buffer (a no-op without multisampling) and copies it to
    // `framebuffer` at the given size, filtered when the sizes differ.
    void CopyTo(GLuint framebuffer, int width, int height) const;
    // The single-sampled framebuffer holding the resolved picture.
    [[nodiscard]] GLuint resolvedFramebuffer() const noexcept {
        return resolveFramebuffer ? resolveFramebuffer : drawFramebuffer;
    }
    void Resolve() const;
    [[nodiscard]] int width() const noexcept { return w; }
    [[nodiscard]] int height() const noexcept { return h; }

private:
    void Release();

    GLuint drawFramebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    GLuint resolveFramebuffer = 0, resolveColor = 0;
    int w = 0, h = 0, sampleCount = 0;
    bool reportedFailure = false;
};

} // namespace sf
