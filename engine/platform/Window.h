#pragma once
// The program's one window with its OpenGL ES 3.0 context, current on the calling thread while open.
// SDL stays behind this header.

#include <cstdint>
#include <memory>
#include <string>

namespace sf {

struct WindowDef {
    std::string title; // shown by the window manager
    int width = 540; // window size in screen units, > 0 (portrait by default)
    int height = 960;
    bool resizable = true;
    bool vsync = true; // falls back quietly where the driver cannot wait for the display
};

enum class WindowError {
    None,
    NoDisplay,        // no display to show a window on (SDL fell back to offscreen on its own)
    VideoUnavailable, // SDL's video could not start at all
    CreateFailed,     // the window, or its GL ES 3.0 context, could not be made
};

struct WindowOpenResult {
    WindowError error = WindowError::None;
    std::string detail; // what SDL said, for the log; empty on success
    [[nodiscard]] explicit operator bool() const noexcept { return error == WindowError::None; }
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class Window {
public:
    Window();
    ~Window(); // closes
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video, opens the window and makes its context current. Opening an open window
    // closes it first.
    [[nodiscard]] WindowOpenResult Open(const WindowDef& def);
    void Close();
    [[nodiscard]] bool IsOpen() const noexcept;

    [[nodiscard]] PixelSize size() const;                          // screen units (what mouse positions use)
    [[nodiscard]] PixelSize drawableSize() const;                  // pixels of the GL framebuffer
    [[nodiscard]] std::uint32_t id() const;                        // SDL's window id; 0 when closed
    [[nodiscard]] const std::string& videoDriver() const noexcept; // empty when closed

    // True when the swap waits for the display (always in a browser, which paces the frames).
    bool SetVSync(bool enabled);
    [[nodiscard]] bool vsync() const noexcept;
    void SwapBuffers();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace sf
