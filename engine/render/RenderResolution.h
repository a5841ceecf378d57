#pragma once
// The size the 3D scene is drawn at before it is stretched to the window: lowering it is the
// cheapest way to keep a weak device fluid. Kept in the engine's RenderContext; the UI overlay stays at window size.

namespace sf {

class RenderResolution {
public:
    static constexpr int kMaxSize = 4096;

    // Pixels, each clamped to [1, kMaxSize].
    static void Set(int width, int height);
    // Follow the window again.
    static void Reset() noexcept;
    [[nodiscard]] static bool isSet() noexcept;
    // The size set, else the window's (Camera::screenSize).
    [[nodiscard]] static int width() noexcept;
    [[nodiscard]] static int height() noexcept;
};

} // namespace sf
