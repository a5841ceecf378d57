// Mesa's EGL; a page has its canvas's context only.
#ifndef __EMSCRIPTEN__

#include "engine/render/OffscreenGlContext.h"

#include "engine/core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <string>

namespace sf {
namespace {

// `eglGetError` returns the thread's latest EGL error and resets it, so this must run before
// another EGL call replaces the code.
void Report(const char* step) {
    Log::Error(std::string("Offscreen GL context: ") + step + " failed (EGL error " +
               std::to_string(eglGetError()) + ")");
}

} // namespace

OffscreenGlContext::~OffscreenGlContext() {
    Destroy();
}

void OffscreenGlContext::Destroy() {
    // `display` is set only once initialisation has succeeded, so null means there is nothing to
    // release and a repeated call returns here.
    if (!display) return;
    // Unbound first: EGL puts off destroying a context or surface for as long as it is current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface) eglDestroySurface(display, surface);
    if (context) eglDestroyContext(display, context);
    // The display stays initialised for the process: terminating it unloads the driver, which the
    // next context would load again and whose memory a leak checker then reports as lost.
    display = surface = context = nullptr;
}

bool OffscreenGlContext::Create(int width, int height) {
    // A second call replaces the earlier context and surface instead of leaking them.
    Destroy();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Mesa's surfaceless platform needs no display server; elsewhere take the default display.
    EGLDisplay d = getPlatformDisplay
                       ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                       : EGL_NO_DISPLAY;
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    // Reports before cleaning up, since the EGL calls in `Destroy` would overwrite the error code.
    // `Destroy` copes with a half-built state because it checks each handle.
    auto fail = [this](const char* step) {
        Report(step);
        Destroy();
        return false;
    };
    if (d == EGL_NO_DISPLAY) return fail("getting a display");
    if (!eglInitialize(d, nullptr, nullptr)) return fail("initialising the display");
    display = d;
    // EGL treats the colour and depth sizes as minimums, while the surface type and renderable
    // type are bits that a configuration must have.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // `eglChooseConfig` also succeeds when nothing matches, so the count has to be checked as
    // well.
    if (!eglChooseConfig(d, configAttributes, &config, 1, &count) || count == 0) {
        return fail("choosing a configuration");
    }
    // `eglCreateContext` creates a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttributes);
    if (!context) {
        return fail("creating the context");
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, surfaceAttributes);
    if (!surface) {
        return fail("creating the surface");
    }
    w = width;
    h = height;
    if (!MakeCurrent()) {
        return fail("making the context current");
    }
    return true;
}

bool OffscreenGlContext::MakeCurrent() const {
    // A context is current per thread, so this binds it for the calling thread only. Without a
    // display it returns false and makes no EGL call.
    return display && eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

} // namespace sf

#endif
