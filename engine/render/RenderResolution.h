#pragma once
// The size the 3D scene is drawn at before it is stretched to the window: lowering it is the
// cheapest way to keep a weak device fluid. Kept in the engine's RenderContext; the UI overlay stays at window size.

namespace sf {

class RenderResolution {
public:
    static constexpr int kMaxSize = 4096;

    // Pixels, each clamped to [1, kMaxSize].
    static void Set(int width, int height);
    // A share of the window's size in each direction, in (0, 1], that goes on following the
    // window (a phone turned on its side); anything else follows it whole.
    static void SetScale(float scale) noexcept;
    [[nodiscard]] static float scale() noexcept; // the share set, else 1
    // Follow the window again, whole.
    static void Reset() noexcept;
    [[nodiscard]] static bool isSet() noexcept;
    // The size set, else the window's (Camera::screenSize).
    [[nodiscard]] static int width() noexcept;
    [[nodiscard]] static int height() noexcept;
};

} // namespace sf
