#pragma once
// A GL ES 3 context with no window: an EGL pbuffer on Mesa's surfaceless platform. For tests,
// benchmarks and tools that draw without a display; the game's window has its own context.
// Not in the browser build.

namespace sf {

class OffscreenGlContext {
public:
    OffscreenGlContext() = default;
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    // Creates the context with an RGBA8 + depth 24 surface of this size and makes it current.
    // False (logged) when EGL or GL ES 3 is not available.
    [[nodiscard]] bool Create(int width, int height);
    [[nodiscard]] bool MakeCurrent() const;
    [[nodiscard]] bool IsValid() const noexcept { return context != nullptr; }
    [[nodiscard]] int width() const noexcept { return w; }
    [[nodiscard]] int height() const noexcept { return h; }

private:
    void Destroy();
    void* display = nullptr; // EGLDisplay
    void* surface = nullptr; // EGLSurface
    void* context = nullptr; // EGLContext
    int w = 0, h = 0;
};

} // namespace sf
