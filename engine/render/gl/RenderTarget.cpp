/*
 * Owns the renderbuffers and framebuffers of an offscreen picture. Prepare has to succeed before
 * the picture is bound or copied; it rebuilds everything when the request changes. With more than
 * one sample there are two framebuffers, and Resolve moves the colour from the multisampled one to
 * the plain one before CopyTo reads it. Depth is never copied.
 */
#include "engine/render/gl/RenderTarget.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace sf {

RenderTarget::~RenderTarget() {
    Release();
}

// GL ignores the name 0 when deleting, so this works on an empty or half-built target. Zeroing the
// names makes the next Prepare rebuild.
void RenderTarget::Release() {
    glDeleteFramebuffers(1, &drawFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteRenderbuffers(1, &resolveColor);
    drawFramebuffer = resolveFramebuffer = colorBuffer = depthBuffer = resolveColor = 0;
    w = h = sampleCount = 0;
}

bool RenderTarget::Prepare(int width, int height, int samples) {
    if (drawFramebuffer && width == w && height == h && samples == sampleCount) return true;
    Release();
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 on a driver that allows 4 uses 4; requests of 1 or less mean no
    // multisampling.
    const int used = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 1;

    glGenFramebuffers(1, &drawFramebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // A sample count of 0 gives ordinary single-sampled storage. Colour and depth have to use the
    // same count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used > 1 ? used : 0, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used > 1 ? used : 0, GL_DEPTH_COMPONENT24, width,
                                     height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (used > 1) {
        glGenFramebuffers(1, &resolveFramebuffer);
        glGenRenderbuffers(1, &resolveColor);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        // The flag outlives Release, so repeated failures are logged once for the life of the
        // object.
        if (!reportedFailure)
            Log::Error("Offscreen framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                       " with " + std::to_string(used) + " samples is not supported");
        reportedFailure = true;
        Release();
        return false;
    }
    w = width;
    h = height;
    // Keeps the requested count, not the clamped one. If 8 was asked and 4 used, storing 4 would
    // rebuild the buffers on every call.
    sampleCount = samples;
    return true;
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glViewport(0, 0, w, h);
}

// Leaves the read and draw bindings on its own framebuffers, so a caller has to bind its target
// again before drawing.
void RenderTarget::Resolve() const {
    if (!resolveFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Resolving and stretching are separate blits because GL ES does not let a multisampled source be
// scaled. On return `framebuffer` is bound for both reading and drawing, but the viewport is
// unchanged.
void RenderTarget::CopyTo(GLuint framebuffer, int width, int height) const {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer ? resolveFramebuffer : drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const bool scaled = width != w || height != h;
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace sf
